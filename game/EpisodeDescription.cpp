/*
 * Holds one table of translated descriptions per episode and keeps a UI text in step with the
 * language option. Each small subclass only hands its table to the shared base, which fetches the
 * text component in Start, writes the description, then polls the language in Update and rewrites
 * it upon a change. Two numbers carry the state: linguaAttuale is the language just read,
 * linguaSettata the one last applied. Without a text component nothing is written.
 */
#include "game/EpisodeDescription.h"

#include "core/KelDebug.h"
#include "platform/SceneObject.h"
#include "platform/UIControls.h"

#include <string>

namespace Kel {

namespace {

using GameValues::LanguageTexts;

// English, Italian, French, Spanish, Russian, Portuguese, German, simplified Chinese.
const LanguageTexts baita = {
    "After a tragic event you have shut yourself away in a small cabin in the woods. Now you have decided to "
    "get "
    "out, at any cost.",
    "Dopo un evento tragico vivi rinchiuso in una piccola baita nel bosco. Ora hai deciso di uscirne, a "
    "qualunque "
    "costo.",
    "Après un événement tragique, vous vivez enfermé dans une petite cabane au fond des bois. Vous avez "
    "décidé d'en "
    "sortir, coûte que coûte.",
    "Tras un suceso trágico vives encerrado en una pequeña cabaña en el bosque. Ahora has decidido salir, "
    "cueste lo "
    "que cueste.",
    "После трагического события ты живёшь взаперти в маленькой хижине в лесу. Теперь ты решил выбраться "
    "любой ценой.",
    "Depois de um acontecimento trágico, você vive trancado numa pequena cabana na floresta. Agora decidiu "
    "sair, "
    "custe o que custar.",
    "Nach einem tragischen Ereignis lebst du eingeschlossen in einer kleinen Hütte im Wald. Jetzt hast du "
    "beschlossen, um jeden Preis hinauszukommen.",
    "一场悲剧之后，你把自己关在森林里的一间小木屋中。\n现在你决定不惜一切代价逃出去。",
};

// Position decides the language: TextFor reads slots 0 to 6 for languages 1 to 7 and slot 7 for
// language 9. A missing last string would still compile and leave an empty view, which would blank
// the description.
const LanguageTexts cake = {
    "A kind old lady who loves baking, an exterminator with a sweet tooth and a house full of rodents to "
    "catch.",
    "Una gentile vecchietta che adora preparare dolci, un disinfestatore goloso e una casa piena di roditori "
    "da "
    "catturare.",
    "Une gentille vieille dame qui adore faire des gâteaux, un dératiseur gourmand et une maison pleine de "
    "rongeurs "
    "à attraper.",
    "Una amable anciana a la que le encanta hornear, un exterminador goloso y una casa llena de roedores que "
    "atrapar.",
    "Добрая старушка, которая любит печь, дератизатор-сладкоежка и дом, полный грызунов, которых нужно "
    "поймать.",
    "Uma velhinha simpática que adora fazer bolos, um exterminador guloso e uma casa cheia de roedores para "
    "apanhar.",
    "Eine freundliche alte Dame, die gern backt, ein naschhafter Kammerjäger und ein Haus voller Nagetiere, "
    "die "
    "gefangen werden wollen.",
    "一位热爱烘焙的善良老奶奶，一个爱吃甜食的灭鼠人，\n还有满屋子等着被抓的老鼠。",
};

// Neighbouring literals join into one string, so only the commas separate the languages. Losing a
// comma between two of them would merge their texts and shift each later language by one slot.
const LanguageTexts egypt = {
    "Many children were kidnapped and all of them were freed but one. Now that child must escape the horrors "
    "of a "
    "museum.",
    "Molti bambini sono stati rapiti e tutti sono stati liberati tranne uno. Ora quel bambino deve sfuggire "
    "agli "
    "orrori di un museo.",
    "De nombreux enfants ont été enlevés et tous ont été libérés, sauf un. Cet enfant doit maintenant "
    "échapper aux "
    "horreurs d'un musée.",
    "Muchos niños fueron secuestrados y todos fueron liberados menos uno. Ahora ese niño debe escapar de los "
    "horrores "
    "de un museo.",
    "Многих детей похитили, и всех освободили, кроме одного. Теперь этому ребёнку предстоит спастись от "
    "ужасов музея.",
    "Muitas crianças foram raptadas e todas foram libertadas, menos uma. Agora essa criança tem de escapar "
    "aos "
    "horrores de um museu.",
    "Viele Kinder wurden entführt, und alle wurden befreit, bis auf eines. Nun muss dieses Kind den "
    "Schrecken eines "
    "Museums entkommen.",
    "许多孩子被绑架，除了一个以外都获救了。\n现在，这个孩子必须逃离博物馆里的恐怖。",
};

// The entries are views of literals, which last as long as the program, so no text is copied until
// it is shown.
const LanguageTexts pico = {
    "A butler is given a very delicate task by his master.",
    "Un maggiordomo riceve dal suo padrone un compito molto delicato.",
    "Un majordome reçoit de son maître une tâche très délicate.",
    "Un mayordomo recibe de su amo una tarea muy delicada.",
    "Дворецкий получает от своего хозяина очень деликатное поручение.",
    "Um mordomo recebe do seu patrão uma tarefa muito delicada.",
    "Ein Butler erhält von seinem Herrn eine sehr heikle Aufgabe.",
    "一位管家从主人那里接到了一项非常微妙的任务。",
};

const LanguageTexts oriente = {
    "A journey to a faraway country, a strange painting and the wish to own it. An encounter with art, or "
    "the start "
    "of an obsession?",
    "Un viaggio in un paese lontano, uno strano dipinto e il desiderio di possederlo. Un incontro con l'arte "
    "o "
    "l'inizio di un'ossessione?",
    "Un voyage dans un pays lointain, un étrange tableau et le désir de le posséder. Une rencontre avec "
    "l'art, ou le "
    "début d'une obsession ?",
    "Un viaje a un país lejano, un cuadro extraño y el deseo de poseerlo. ¿Un encuentro con el arte o el "
    "comienzo de "
    "una obsesión?",
    "Путешествие в далёкую страну, странная картина и желание ею обладать. Встреча с искусством или начало "
    "одержимости?",
    "Uma viagem a um país distante, um quadro estranho e o desejo de o possuir. Um encontro com a arte ou o "
    "início de "
    "uma obsessão?",
    "Eine Reise in ein fernes Land, ein seltsames Gemälde und der Wunsch, es zu besitzen. Eine Begegnung mit "
    "der "
    "Kunst oder der Beginn einer Besessenheit?",
    "远方国度的旅程，一幅奇怪的画，以及想要拥有它的渴望。这是与艺术的相遇，还是执念的开始？",
};

} // namespace

void EpisodeDescription::Start() {
    // Setting both numbers alike keeps the first Update from writing the same description again.
    linguaAttuale = linguaSettata = GameValues::CurrentLanguage();
    inputField = sceneObject().GetComponent<Ostra::UI::Text>();
    if (!inputField)
        KelDebug::LogWarning("'" + sceneObject().name() + "' has no text to describe the episode in.", this);
    // Called even after the warning, since MyDescrizChange returns at once without a text.
    MyDescrizChange();
}

void EpisodeDescription::Update() {
    linguaAttuale = GameValues::CurrentLanguage();
    if (linguaAttuale == linguaSettata) return;
    MyDescrizChange();
    // Going from 1 to 5, linguaAttuale is 5 and linguaSettata still 1, so the Russian text is
    // written; storing 5 here makes the next update return early.
    linguaSettata = linguaAttuale;
}

void EpisodeDescription::MyDescrizChange() {
    if (!inputField) return;
    // Numbers such as 0 or 8 have no text: the description already shown stays, though the font
    // size is still set.
    if (const auto description = GameValues::TextFor(descriptions, linguaAttuale))
        inputField->text = std::string(*description);
    changeFontSize();
}

void EpisodeDescription::changeFontSize() {
    if (!inputField) return;
    // Only language 9 gets size 20 with best fit off; other numbers get 16 with it on. Both are
    // set each time, so switching away from Chinese undoes its settings.
    const bool chinese = linguaAttuale == static_cast<int>(GameValues::Language::ChineseSimplified);
    inputField->fontSize = chinese ? 20 : 16;
    inputField->resizeTextForBestFit = !chinese;
}

// The base keeps a reference to the table, not a copy, so the table must outlive the component;
// these have static storage.
DEFtxt::DEFtxt() : EpisodeDescription(baita) {}
DEFtxtCAKE::DEFtxtCAKE() : EpisodeDescription(cake) {}
DescrizEGYPT::DescrizEGYPT() : EpisodeDescription(egypt) {}
DescrizPICO::DescrizPICO() : EpisodeDescription(pico) {}
// A further episode needs a table above and a subclass with its own TypeName that passes it on
// like this.
ORItxt::ORItxt() : EpisodeDescription(oriente) {}

} // namespace Kel
