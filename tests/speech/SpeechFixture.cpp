#include "tests/speech/SpeechFixture.h"

#include "core/KickStarter.h"
#include "core/References.h"
#include "speech/RuntimeLanguages.h"
#include "speech/SpeechManager.h"

namespace KelTest {

void SpeechTest::SetUp() {
    KelTest::SetUp();
    speechManager = RegisterManagers()->speechManager;
}

void SpeechTest::StartScene() {
    AddGameScene("Room");
    LoadAndRun("Room");
}

void SpeechTest::AddLine(int id, const std::string& text, const std::vector<std::string>& translations) {
    Kel::SpeechLine line(id, text, Kel::Kel_TextType::Speech);
    line.translationText = translations;
    speechManager->lines.push_back(line);
}

Kel::RuntimeLanguages& SpeechTest::Languages() {
    return *Kel::KickStarter::runtimeLanguages();
}

} // namespace KelTest
