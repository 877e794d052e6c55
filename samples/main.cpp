// kel-play: runs the sample game headless for a number of frames and prints its log.

#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/FrameDriver.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "samples/PlayScript.h"
#include "samples/SampleGame.h"
#include "samples/SampleSaves.h"
#include "samples/SampleSystems.h"
#include "samples/StudyKeepsakes.h"
#include "samples/VarrowsPlay.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using Samples::PlayScript;

// The caller picks the stream: standard output when help was asked for, standard error after a
// wrong command line. An option added to ParseOptions needs its lines here too.
void Usage(std::FILE* out) {
    std::fputs(
        "usage: kel-play [--game sample|varrows] [--frames N] [--dt SECONDS] [--scene NAME] [--script FILE]\n"
        "                [--data DIR] [--screen WIDTHxHEIGHT] [-h|--help]\n"
        "  --game NAME     the sample game (default) or the path-drawing puzzle game\n"
        "  --frames N      frames to run (default 300)\n"
        "  --dt SECONDS    frame time, above 0 (default 0.0166667)\n"
        "  --scene NAME    first scene (default: build index 0)\n"
        "  --data DIR      folder for preferences and saves (default: the user's data folder,\n"
        "                  $XDG_DATA_HOME/kel or ~/.local/share/kel)\n"
        "  --screen WxH    screen size in pixels (default 1920x1080)\n"
        "  --script FILE   timed commands, one per line: <frame> <command> [arguments]\n"
        "                  commands: timescale <s>, pause on|off, focus on|off, load <scene>, quit,\n"
        "                  snap <file.png>,\n"
        "                  touch begin|move|end|cancel <id> <x> <y>, click <x> <y> [button],\n"
        "                  mouse <x> <y>, key down|up <KeyName>, press <KeyName>,\n"
        "                  button down|up <name>, type <text>;\n"
        "                  with the sample game also save <slot>, restore <slot>, use <item>,\n"
        "                  set <variable> <number>, language <index>, volume music|sfx|speech <0..1>,\n"
        "                  remember, disturb, look, recall, systems <list>;\n"
        "                  with --game varrows also pref <key>, show <object>, page\n"
        "  -h, --help      this text\n",
        out);
}

// Prints a message on one line: line breaks within it (the framework logger's suffix starts
// with two) become a single space.
std::string OneLine(std::string_view message) {
    std::string line;
    // Remembers a break without writing anything yet. The space is added when the next visible
    // character arrives, so breaks at either end vanish: "a\n\n  b" becomes "a b" and "\nc\n"
    // becomes "c".
    bool gap = false;
    for (char c : message) {
        if (c == '\n' || c == '\r') {
            gap = true;
            continue;
        }
        // Indentation right after a break is dropped; spaces elsewhere in the message stay.
        if (gap && (c == ' ' || c == '\t')) continue;
        if (gap && !line.empty()) line += ' ';
        gap = false;
        line += c;
    }
    return line;
}

// "1024x768": both sizes above 0.
bool ParseScreen(std::string_view text, int& width, int& height) {
    // The first x splits the text, and its absence is tested before either part is parsed. The
    // outputs may already be written when the result is false, so a caller must not use them then.
    const auto x = text.find('x');
    return x != std::string_view::npos && Samples::ParseNumber(text.substr(0, x), width) &&
           Samples::ParseNumber(text.substr(x + 1), height) && width > 0 && height > 0;
}

// Defaults double as "not given": a screen size of 0 leaves the screen as it is, and an empty
// string means the first scene, no script or the usual data folder.
struct Options {
    int frames = 300;
    int screenWidth = 0, screenHeight = 0;
    float dt = 1.0f / 60.0f;
    std::string scene, scriptPath, dataFolder, game = "sample";
    bool help = false;
};

// The options, or no value with the reason in `error`, naming the argument that is wrong.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a wrong argument further along still ends in an error
            // instead of the help text.
            o.help = true;
            continue;
        }
        // Names are checked before values, so an unknown last argument is called unknown and not
        // short of a value. This list must match the chain below, whose final branch takes
        // whatever remains as --data.
        if (arg != "--frames" && arg != "--dt" && arg != "--scene" && arg != "--game" && arg != "--script" &&
            arg != "--data" && arg != "--screen") {
            error = "unknown argument '" + std::string(arg) + "'";
            return std::nullopt;
        }
        if (i + 1 >= argc) {
            error = std::string(arg) + " needs a value";
            return std::nullopt;
        }
        // The next argument is taken whatever it looks like: "--scene --dt" asks for a scene named
        // "--dt".
        const std::string value = argv[++i];
        const std::string named = std::string(arg) + " '" + value + "': ";
        if (arg == "--frames") {
            if (!Samples::ParseNumber(value, o.frames) || o.frames < 0) {
                error = named + "the frame count must be a whole number of 0 or more";
                return std::nullopt;
            }
        } else if (arg == "--dt") {
            // A frame time of 0 would stop the game's clock; infinity or NaN would break it.
            if (!Samples::ParseNumber(value, o.dt) || o.dt <= 0.0f) {
                error = named + "the frame time must be a finite number of seconds above 0";
                return std::nullopt;
            }
        } else if (arg == "--screen") {
            if (!ParseScreen(value, o.screenWidth, o.screenHeight)) {
                error = named + "the screen size must be WIDTHxHEIGHT, both whole numbers above 0";
                return std::nullopt;
            }
        } else if (arg == "--game") {
            if (value != "sample" && value != "varrows") {
                error = named + "the game must be 'sample' or 'varrows'";
                return std::nullopt;
            }
            o.game = value;
        } else if (value.empty()) {
            // An empty string marks these options as not given, so an empty value could not be
            // told from a missing option.
            error = std::string(arg) + " needs a value that is not empty";
            return std::nullopt;
        } else if (arg == "--scene") {
            o.scene = value;
        } else if (arg == "--script") {
            o.scriptPath = value;
        } else {
            o.dataFolder = value;
        }
    }
    return o;
}

// Why nothing could be saved in the folder; empty when it is (or has just been made) a folder that
// takes files.
std::string DataFolderProblem(const std::string& folder) {
    // The overloads taking an error code report failures without throwing. The outcome of creating
    // the folder is not read, since the test after it settles the matter for new and existing
    // folders alike.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!std::filesystem::is_directory(folder, ec)) return "it is not a folder and cannot be made one";
    // A folder can exist and still refuse files, so one is really written. A file already there
    // under this name is overwritten and then removed.
    const std::filesystem::path probe = std::filesystem::path(folder) / ".kel-play-probe";
    {
        std::ofstream file(probe);
        // The flush pushes the buffered text out, so a failed write, as on a full disk, shows
        // here. The enclosing block closes the file before it is removed, which some systems
        // require.
        if (!file || !(file << "probe") || !file.flush()) return "no file can be written in it";
    }
    std::filesystem::remove(probe, ec);
    return "";
}

} // namespace

// Returns 2 for a wrong command line, with the usage text, 1 when the script does not load, and 0
// after help or a finished run.
int main(int argc, char** argv) {
    std::string error;
    const std::optional<Options> options = ParseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "kel-play: %s.\n", error.c_str());
        Usage(stderr);
        return 2;
    }
    if (options->help) {
        Usage(stdout);
        return 0;
    }

    // Attached before the game is set up, so messages logged during registration and loading are
    // printed too.
    Ostra::Debug::logMessageReceived().Add([](const Ostra::LogEntry& e) {
        const auto type = Ostra::Debug::TypeName(e.type);
        const bool error = e.type == Ostra::LogType::Error || e.type == Ostra::LogType::Exception ||
                           e.type == Ostra::LogType::Assert;
        // Errors go to standard error; the log before them is flushed first, so both keep their order.
        if (error) std::fflush(stdout);
        // The type's name is printed by its length, as a view need not end in a zero byte.
        std::fprintf(error ? stderr : stdout, "[frame %d] %.*s: %s\n", Ostra::Time::frameCount(),
                     static_cast<int>(type.size()), type.data(), OneLine(e.message).c_str());
    });

    // A run under test keeps its progress out of the user's own preferences; a folder where nothing
    // can be saved is refused before the game runs.
    if (!options->dataFolder.empty()) {
        if (const std::string problem = DataFolderProblem(options->dataFolder); !problem.empty()) {
            std::fprintf(stderr, "kel-play: --data '%s': %s.\n", options->dataFolder.c_str(),
                         problem.c_str());
            Usage(stderr);
            return 2;
        }
        // Set before the game registers and a scene loads, so that both meet the chosen folder.
        Ostra::Application::SetPersistentDataPath(options->dataFolder);
    }
    // Testing the width is enough: ParseScreen accepts a size only when both numbers are above 0.
    if (options->screenWidth > 0) Ostra::Screen::SetSize(options->screenWidth, options->screenHeight);
    Ostra::Engine& engine = Ostra::Engine::Instance();
    bool quit = false;
    PlayScript script;
    // Holds actions put off to the next frame. Like the quit flag it is shared with the commands,
    // so both must live as long as the script is run.
    std::vector<PlayScript::Action> later;
    Samples::DefineStandardCommands(script, quit, later);
    // The game is registered before the scene name is checked and the script loaded, because the
    // scenes and the commands depend on it.
    if (options->game == "varrows")
        Samples::RegisterVarrows(script);
    else {
        Samples::RegisterSampleGame();
        Samples::RegisterSaveCommands(script);
        Samples::RegisterStudyMemoryCommands(script);
        Samples::RegisterSystemsCommands(script);
    }
    if (!options->scene.empty() && !Samples::IsScene(options->scene)) {
        std::fprintf(stderr, "kel-play: --scene '%s': no scene has that name; the scenes are %s.\n",
                     options->scene.c_str(), Samples::SceneNames().c_str());
        Usage(stderr);
        return 2;
    }
    if (!options->scriptPath.empty() && !script.Load(options->scriptPath)) return 1;
    // Such lines are worth a warning but do not stop the run: with --frames 100, a command for
    // frame 120 has no frame to run in.
    const std::vector<int> tooLate = script.LinesAfter(options->frames);
    if (!tooLate.empty()) {
        std::string lines;
        for (int line : tooLate)
            lines += (lines.empty() ? "" : ", ") + std::to_string(line);
        const bool one = tooLate.size() == 1;
        Ostra::Debug::LogWarning("kel-play: the script's line" + std::string(one ? " " : "s ") + lines +
                                 (one ? " comes" : " come") + " after the last frame (" +
                                 std::to_string(options->frames) + ") and never run" + (one ? "s." : "."));
    }

    if (options->scene.empty())
        Ostra::SceneManager::LoadScene(0);
    else
        Ostra::SceneManager::LoadScene(options->scene);

    // Counts from 1 to match the script's frame numbers. The quit flag is read between frames, so
    // the frame that sets it is still finished, including its after-frame commands. With 0 frames
    // the body is passed over.
    for (int frame = 1; frame <= options->frames && !quit; ++frame) {
        // Frame k's commands run once its scene loads are done, before its physics and input, so
        // that those of frame 1 meet the first scene.
        Ostra::RunFrame(options->dt, [&] {
            // The list is emptied before its actions run. One that puts off another action adds it
            // to the emptied list, where it waits for the next frame and does not disturb this
            // loop.
            for (const auto& action : std::exchange(later, {}))
                action();
            script.RunFrame(frame);
        });
        script.RunAfterFrame(frame);
    }
    // Shut down first, so anything logged on the way out stands above the summary.
    engine.Quit();
    // The engine's own count is printed, not the number asked for, so a run that quit early shows
    // how far it got.
    std::printf("kel-play: ran %d frames, %.3f s of game time.\n", Ostra::Time::frameCount(),
                Ostra::Time::time());
    return 0;
}
