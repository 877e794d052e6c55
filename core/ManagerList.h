#pragma once

// The eight manager assets, in the order of the References asset's fields:
// X(Type, field) for each. Every list of the managers is made from this table.
#define KEL_MANAGER_LIST(X)                                                                                  \
    X(ActionsManager, actionsManager)                                                                        \
    X(SceneManager, sceneManager)                                                                            \
    X(SettingsManager, settingsManager)                                                                      \
    X(InventoryManager, inventoryManager)                                                                    \
    X(VariablesManager, variablesManager)                                                                    \
    X(SpeechManager, speechManager)                                                                          \
    X(CursorManager, cursorManager)                                                                          \
    X(MenuManager, menuManager)

// Forward declarations of the eight manager classes.
#define KEL_DECLARE_MANAGER_CLASS(Type, field) class Type;
