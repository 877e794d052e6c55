#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>

namespace Kel {
class Conversation;
class Speech;
} // namespace Kel

namespace Samples {

// Waits a number of seconds of game time.
class SampleWait : public Kel::Action {
public:
    SampleWait();
    std::string_view TypeName() const override { return "Kel.SampleWait"; }
    std::shared_ptr<Kel::Action> Clone() const override { return std::make_shared<SampleWait>(*this); }
    float Run() override;

    float seconds = 1.0f;
};

// Uses one carried item on another.
class SampleInventoryCombine : public Kel::Action {
public:
    SampleInventoryCombine();
    std::string_view TypeName() const override { return "Kel.SampleInventoryCombine"; }
    std::shared_ptr<Kel::Action> Clone() const override {
        return std::make_shared<SampleInventoryCombine>(*this);
    }
    float Run() override;

    int itemID = 0;
    int otherItemID = 0;
};

// Puts one of each ingredient of a recipe into the crafting area and crafts it.
class SampleCraft : public Kel::Action {
public:
    SampleCraft();
    std::string_view TypeName() const override { return "Kel.SampleCraft"; }
    std::shared_ptr<Kel::Action> Clone() const override { return std::make_shared<SampleCraft>(*this); }
    float Run() override;

    int recipeID = 0;
};

// Hands control to another player of the settings' list in this scene, as the player-switch
// action does there: the current player's state and items go into its record first. Logs where
// each player stands and what each carries.
class SampleSwitchPlayer : public Kel::Action {
public:
    SampleSwitchPlayer();
    std::string_view TypeName() const override { return "Kel.SampleSwitchPlayer"; }
    std::shared_ptr<Kel::Action> Clone() const override {
        return std::make_shared<SampleSwitchPlayer>(*this);
    }
    float Run() override;

    int playerID = 0;
};

// Runs a button-mash quick-time event and waits for its end, logging the outcome.
class SampleMash : public Kel::Action {
public:
    SampleMash();
    std::string_view TypeName() const override { return "Kel.SampleMash"; }
    std::shared_ptr<Kel::Action> Clone() const override { return std::make_shared<SampleMash>(*this); }
    float Run() override;

    std::string inputName = "Mash";
    float duration = 3.0f;
    int targetPresses = 6;
    std::string wonText;
    std::string lostText;
};

// The player says a line, and the list waits until it ends or lets the list go on.
class SampleSpeak : public Kel::Action {
public:
    SampleSpeak();
    std::string_view TypeName() const override { return "Kel.SampleSpeak"; }
    std::shared_ptr<Kel::Action> Clone() const override { return std::make_shared<SampleSpeak>(*this); }
    float Run() override;

    std::string text;
    // A stored line's ID, through which its voice file is found; -1 for none.
    int lineID = -1;

private:
    std::shared_ptr<Kel::Speech> line;
};

// Offers the options of a conversation, which then holds the game until one is chosen.
class SampleAsk : public Kel::Action {
public:
    SampleAsk();
    std::string_view TypeName() const override { return "Kel.SampleAsk"; }
    std::shared_ptr<Kel::Action> Clone() const override { return std::make_shared<SampleAsk>(*this); }
    float Run() override;

    Kel::Conversation* conversation = nullptr;
};

// Fades the main camera out (covering the view) or in, and waits for the fade.
class SampleFade : public Kel::Action {
public:
    SampleFade();
    std::string_view TypeName() const override { return "Kel.SampleFade"; }
    std::shared_ptr<Kel::Action> Clone() const override { return std::make_shared<SampleFade>(*this); }
    float Run() override;

    bool fadeIn = true;
    float duration = 1.0f;
};

// Opens another scene.
class SampleChangeScene : public Kel::Action {
public:
    SampleChangeScene();
    std::string_view TypeName() const override { return "Kel.SampleChangeScene"; }
    std::shared_ptr<Kel::Action> Clone() const override { return std::make_shared<SampleChangeScene>(*this); }
    float Run() override;

    std::string sceneName;
    // The scene left is remembered, to be found as it was left on coming back.
    bool saveRoomData = false;
};

} // namespace Samples
