// A .NET peer for the save files: it reads saves and options records that Kel wrote with the
// runtime's own BinaryFormatter, and writes a save of its own for Kel to load. The record classes
// are those of the save file, in an assembly named "Kel".
//   SavePeer read-save SAVE DUMP      writes the save's records as text to DUMP
//   SavePeer read-options TEXT DUMP   the same for an options record ("Binary" + Base64)
//   SavePeer write-save SAVE          writes the sample save
//   SavePeer dump-sample DUMP         writes the sample save's records as text
//   SavePeer echo-record TEXT OUT     reads a record's Base64 and writes its dump and the Base64 of
//                                     the runtime's own writing of it (the stream's whole buffer)
using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;


namespace Kel {

    public enum TeleportPlayerStartMethod { SceneDefault = 0, BasedOnPrevious = 1, EnteredHere = 2 }
    public enum Hand { Left = 0, Right = 1 }

    [Serializable]
    public struct ScriptData {
        public int objectID;
        public string data;
    }

    [Serializable]
    public struct MainData {
        public int currentPlayerID;
        public float timeScale;
        public int previousSceneIndex;
        public string previousSceneName;
        public string runtimeVariablesData;
        public string customTokenData;
        public string menuLockData;
        public string menuVisibilityData;
        public string menuElementVisibilityData;
        public string menuJournalData;
        public int activeArrows;
        public int activeConversation;
        public int selectedInventoryID;
        public bool isGivingItem;
        public bool cursorIsOff;
        public bool inputIsOff;
        public bool interactionIsOff;
        public bool menuIsOff;
        public bool movementIsOff;
        public bool cameraIsOff;
        public bool triggerIsOff;
        public bool playerIsOff;
        public bool canKeyboardControlMenusDuringGameplay;
        public int toggleCursorState;
        public string musicQueueData;
        public string lastMusicQueueData;
        public int musicTimeSamples;
        public int lastMusicTimeSamples;
        public string oldMusicTimeSamples;
        public string ambienceQueueData;
        public string lastAmbienceQueueData;
        public int ambienceTimeSamples;
        public int lastAmbienceTimeSamples;
        public string oldAmbienceTimeSamples;
        public int movementMethod;
        public string activeAssetLists;
        public string activeInputsData;
        public string spokenLinesData;
        public string globalObjectivesData;
        public List<ScriptData> persistentScriptData;
    }

    [Serializable]
    public class PlayerData {
        public int playerID;
        public int currentScene;
        public string currentSceneName;
        public int previousScene;
        public string previousSceneName;
        public string openSubScenes;
        public string openSubSceneNames;
        public float playerLocX;
        public float playerLocY;
        public float playerLocZ;
        public float playerRotY;
        public float playerWalkSpeed;
        public float playerRunSpeed;
        public string playerIdleAnim;
        public string playerWalkAnim;
        public string playerTalkAnim;
        public string playerRunAnim;
        public string playerWalkSound;
        public string playerRunSound;
        public string playerPortraitGraphic;
        public string playerSpeechLabel;
        public int playerDisplayLineID;
        public int playerTargetNode;
        public int playerPrevNode;
        public string playerPathData;
        public bool playerIsRunning;
        public bool playerLockedPath;
        public bool playerLockedPathReversing;
        public int playerLockedPathType;
        public int playerActivePath;
        public bool playerPathAffectY;
        public int lastPlayerTargetNode;
        public int lastPlayerPrevNode;
        public int lastPlayerActivePath;
        public bool playerUpLock;
        public bool playerDownLock;
        public bool playerLeftlock;
        public bool playerRightLock;
        public int playerRunLock;
        public bool playerFreeAimLock;
        public bool playerIgnoreGravity;
        public bool playerLockDirection;
        public string playerSpriteDirection;
        public bool playerLockScale;
        public float playerSpriteScale;
        public bool playerLockSorting;
        public int playerSortingOrder;
        public string playerSortingLayer;
        public string inventoryData;
        public bool inCustomCharState;
        public bool playerLockHotspotHeadTurning;
        public bool isHeadTurning;
        public int headTargetID;
        public float headTargetX;
        public float headTargetY;
        public float headTargetZ;
        public int gameCamera;
        public int lastNavCamera;
        public int lastNavCamera2;
        public float mainCameraLocX;
        public float mainCameraLocY;
        public float mainCameraLocZ;
        public float mainCameraRotX;
        public float mainCameraRotY;
        public float mainCameraRotZ;
        public bool isSplitScreen;
        public bool isTopLeftSplit;
        public bool splitIsVertical;
        public int splitCameraID;
        public float splitAmountMain;
        public float splitAmountOther;
        public float shakeIntensity;
        public float shakeDuration;
        public int shakeEffect;
        public float overlayRectX;
        public float overlayRectY;
        public float overlayRectWidth;
        public float overlayRectHeight;
        public bool followSortingMap;
        public int customSortingMapID;
        public int activeDocumentID;
        public string collectedDocumentData;
        public string lastOpenDocumentPagesData;
        public string playerObjectivesData;
        public int followTargetID;
        public bool followTargetIsPlayer;
        public float followFrequency;
        public float followDistance;
        public float followDistanceMax;
        public bool followFaceWhenIdle;
        public bool followRandomDirection;
        public bool followAcrossScenes;
        public string leftHandIKState;
        public string rightHandIKState;
        public string spriteDirectionData;
        public List<ScriptData> playerScriptData;
        public int tempPlayerStart;
        public TeleportPlayerStartMethod tempTeleportPlayerStartMethod;
        public PlayerData() {
            currentScene = -1;
            previousScene = -1;
            activeDocumentID = -1;
            currentSceneName = "";
            previousSceneName = "";
            openSubScenes = "";
            openSubSceneNames = "";
            playerIdleAnim = "";
            playerWalkAnim = "";
            playerTalkAnim = "";
            playerRunAnim = "";
            playerWalkSound = "";
            playerRunSound = "";
            playerPortraitGraphic = "";
            playerSpeechLabel = "";
            playerPathData = "";
            playerSpriteDirection = "";
            playerSortingLayer = "";
            inventoryData = "";
            collectedDocumentData = "";
            lastOpenDocumentPagesData = "";
            playerObjectivesData = "";
            playerScriptData = new List<ScriptData>();
        }
    }

    [Serializable]
    public class TransformData {
        public int objectID;
        public bool savePrevented;
        public float LocX;
        public float LocY;
        public float LocZ;
        public float RotX;
        public float RotY;
        public float RotZ;
        public float ScaleX;
        public float ScaleY;
        public float ScaleZ;
        public bool bringBack;
        public int linkedTemplateID;
        public int parentID;
        public bool parentIsNPC;
        public bool parentIsPlayer;
        public Hand heldHand;
        public int parentPlayerID;
        public TransformData() { parentPlayerID = -1; }
    }

    [Serializable]
    public class SingleLevelData {
        public List<ScriptData> allScriptData;
        public List<TransformData> allTransformData;
        public int sceneNumber;
        public string sceneName;
        public int navMesh;
        public int playerStart;
        public int sortingMap;
        public int tintMap;
        public int onLoadCutscene;
        public int onStartCutscene;
        public string activeLists;
        public string localVariablesData;
        public SingleLevelData() { allScriptData = new List<ScriptData>(); allTransformData = new List<TransformData>(); }
    }

    [Serializable]
    public class OptionsData {
        public int language;
        public int voiceLanguage;
        public bool showSubtitles;
        public float sfxVolume;
        public float musicVolume;
        public float speechVolume;
        public string linkedVariables;
        public string saveFileNames;
        public int lastSaveID;
        public string previousSaveIDs;
        public string label;
        public int ID;
        public OptionsData() { sfxVolume = 0.9f; musicVolume = 0.6f; speechVolume = 1f; linkedVariables = ""; saveFileNames = ""; lastSaveID = -1; previousSaveIDs = ""; label = "Profile 1"; }
    }

    // A remembered component's record: the base's members follow the derived class's own.
    [Serializable]
    public class RememberData {
        public int objectID;
        public bool savePrevented;
    }

    [Serializable]
    public class HotspotData : RememberData {
        public bool isOn;
        public string buttonStates;
        public int displayLineID;
        public string hotspotName;
    }

    [Serializable]
    public class SaveData {
        public MainData mainData;
        public List<PlayerData> playerData = new List<PlayerData>();
    }

    public static class SavePeer {
        const string Divider = "||";
        const string DividerReplacement = "*DOUBLEPIPE*";

        static string Text(object v) {
            if (v == null) return "null";
            if (v is string) return "\"" + (string)v + "\"";
            if (v is bool) return (bool)v ? "true" : "false";
            if (v is int) return ((int)v).ToString();
            if (v is float) return "f" + BitConverter.ToUInt32(BitConverter.GetBytes((float)v), 0).ToString("x8");
            if (v is Enum) return v.GetType().FullName + ":" + Convert.ToInt32(v);
            if (v.GetType().Namespace == "Kel") return "{" + Dump(v) + "}";
            var sb = new StringBuilder("[");
            foreach (var item in (System.Collections.IEnumerable)v) sb.Append(Text(item)).Append(",");
            return sb.Append("]").ToString();
        }

        // Each member in declaration order, as the C++ tests dump records.
        static string Dump(object record) {
            var sb = new StringBuilder(record.GetType().FullName + ":");
            foreach (var f in record.GetType().GetFields(BindingFlags.Public | BindingFlags.Instance))
                sb.Append(f.Name).Append("=").Append(Text(f.GetValue(record))).Append(";");
            return sb.ToString();
        }

        static object Read(string base64) {
            using (var stream = new MemoryStream(Convert.FromBase64String(base64)))
                return new BinaryFormatter().Deserialize(stream);
        }

        static string Write(object graph) {
            using (var stream = new MemoryStream()) {
                new BinaryFormatter().Serialize(stream, graph);
                return Convert.ToBase64String(stream.ToArray());
            }
        }

        static string DumpSave(SaveData save, List<SingleLevelData> levels) {
            return Dump(save) + "\n" + Text(levels);
        }

        // Texts of the main record that nothing set stay null, as a .NET program leaves them.
        static SaveData MakeSave() {
            var main = new MainData();
            main.previousSceneName = "Caf\u00e9 || *PIPE* \u20ac";
            main.currentPlayerID = 0;
            main.timeScale = 1f;
            main.runtimeVariablesData = "0:42|1:1|2:From *COLON* Mono:-1";
            main.customTokenData = "";
            main.selectedInventoryID = -1;
            main.movementMethod = 0;
            main.cursorIsOff = true;
            main.persistentScriptData = new List<ScriptData> { new ScriptData { objectID = 5, data = "abc" } };
            // Long lists, as a game with many remembered objects has.
            for (int i = 0; i < 3000; ++i) main.persistentScriptData.Add(new ScriptData { objectID = 100 + i, data = i % 7 == 0 ? null : "r" + i });
            var player = new PlayerData();
            player.playerID = 0;
            player.currentScene = 0;
            player.currentSceneName = "Room";
            player.playerLocX = 1.25f;
            player.playerRotY = -90f;
            // Texts and lists a .NET game left null stay null when the save is written again.
            player.inventoryData = null;
            player.playerWalkSound = null;
            player.leftHandIKState = "";
            player.rightHandIKState = "";
            player.spriteDirectionData = "1000";
            player.tempTeleportPlayerStartMethod = TeleportPlayerStartMethod.EnteredHere;
            player.playerScriptData.Add(new ScriptData { objectID = 9, data = "held" });
            var save = new SaveData { mainData = main };
            save.playerData.Add(player);
            var inactive = new PlayerData { playerID = 3, currentSceneName = null, playerScriptData = null };
            save.playerData.Add(inactive);
            return save;
        }

        static List<SingleLevelData> MakeLevels() {
            var hall = new SingleLevelData { sceneNumber = 1, sceneName = "Hall", activeLists = "" };
            hall.allScriptData.Add(new ScriptData { objectID = 3, data = "on" });
            hall.allTransformData.Add(new TransformData { objectID = 3, LocX = 2f, heldHand = Hand.Right });
            hall.allTransformData.Add(null);
            var levels = new List<SingleLevelData> { hall, new SingleLevelData() };
            for (int i = 0; i < 60; ++i) {
                var visited = new SingleLevelData { sceneNumber = 10 + i, sceneName = "Scene" + i };
                for (int j = 0; j < 40; ++j) visited.allTransformData.Add(new TransformData { objectID = j, LocY = i + j });
                levels.Add(visited);
            }
            return levels;
        }

        static string Unescape(string half) { return half.Replace(DividerReplacement, Divider); }

        public static int Main(string[] args) {
            if (args.Length == 3 && args[0] == "read-save") {
                string text = File.ReadAllText(args[1]);
                if (!text.StartsWith("Binary")) return 3;
                int divider = text.IndexOf(Divider, StringComparison.Ordinal);
                var save = Read(Unescape(text.Substring(6, divider - 6))) as SaveData;
                var levels = Read(Unescape(text.Substring(divider + 2))) as List<SingleLevelData>;
                if (save == null || levels == null) return 4;
                File.WriteAllText(args[2], DumpSave(save, levels), new UTF8Encoding(false));
                return 0;
            }
            if (args.Length == 3 && args[0] == "read-options") {
                string text = File.ReadAllText(args[1]);
                if (!text.StartsWith("Binary")) return 3;
                var options = Read(text.Substring(6)) as OptionsData;
                if (options == null) return 4;
                File.WriteAllText(args[2], Dump(options), new UTF8Encoding(false));
                return 0;
            }
            if (args.Length == 2 && args[0] == "write-save") {
                string main = Write(MakeSave()).Replace(Divider, DividerReplacement);
                string levels = Write(MakeLevels()).Replace(Divider, DividerReplacement);
                File.WriteAllText(args[1], "Binary" + main + Divider + levels, new UTF8Encoding(false));
                return 0;
            }
            if (args.Length == 3 && args[0] == "echo-record") {
                object record = Read(File.ReadAllText(args[1]));
                if (record == null) return 4;
                using (var stream = new MemoryStream()) {
                    new BinaryFormatter().Serialize(stream, record);
                    File.WriteAllText(args[2], Dump(record) + "\n" + Convert.ToBase64String(stream.GetBuffer()), new UTF8Encoding(false));
                }
                return 0;
            }
            if (args.Length == 2 && args[0] == "dump-sample") {
                File.WriteAllText(args[1], DumpSave(MakeSave(), MakeLevels()), new UTF8Encoding(false));
                return 0;
            }
            Console.Error.WriteLine("usage: SavePeer read-save SAVE DUMP | read-options TEXT DUMP | write-save SAVE | dump-sample DUMP | echo-record TEXT OUT");
            return 2;
        }
    }

} // namespace Kel
