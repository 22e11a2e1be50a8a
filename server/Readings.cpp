// Bible text quoted here is the Károli translation in its 1908 revision, which is in the public domain.
// Everything marked "Mintaszöveg" (sample text) was written for this sample server: the second
// translation is not free to quote, so its place holds a clearly marked sample paraphrase.
#include "Readings.h"

namespace {

const char* const SampleMark = "<p><i>Mintaszöveg – a mintaszerver saját, szabadon használható szövege.</i></p>";

struct Reading
{
    const char* reference;        // currentbibleverse
    const char* title;            // bibleverse
    const char* related;          // helpbibleverse
    int firstVerse;
    std::vector<const char*> karoli;
    const char* paraphrase;       // sample in place of the second translation
    const char* commentary;
    const char* explanation;
    const char* catechism;
    const char* hymn;
};

struct GoldenSaying
{
    const char* reference;
    const char* karoli;
    const char* paraphrase;
};

const std::vector<Reading>& Readings()
{
    static const std::vector<Reading> readings{
        {"Zsolt 23,1-6", "Az Úr az én pásztorom", "Jn 10,11", 1,
         {"Dávid zsoltára. Az Úr az én pásztorom; nem szűkölködöm.",
          "Fűves legelőkön nyugtat engem, és csendes vizekhez terelget engem.",
          "Lelkemet megvidámítja, az igazság ösvényein vezet engem az ő nevéért.",
          "Még ha a halál árnyékának völgyében járok is, nem félek a gonosztól, mert te velem vagy; a te "
          "veszsződ és botod, azok vigasztalnak engem.",
          "Asztalt terítesz nékem az én ellenségeim előtt; elárasztod fejem olajjal; csordultig van a poharam.",
          "Bizonyára jóságod és kegyelmed követnek engem életem minden napján, s az Úr házában lakozom hosszú "
          "ideig."},
         "A pásztor gondot visel a nyájáról: legelőre és vízhez vezeti, és a sötét völgyben is mellette marad.",
         "A zsoltár képe a pásztor és a nyáj. Az imádkozó nem a maga erejéről beszél, hanem arról, aki vezeti.",
         "Az első versek a nyugalomról, a negyedik a veszedelemről szól: a vezetés mindkettőben ugyanaz.",
         "Kérdés: Mit jelent, hogy az Úr a pásztorom? Felelet: Azt, hogy életem gondja nem egyedül az enyém.",
         "Pásztorom vagy, jó Uram,<br>csendes vízhez vezetsz,<br>sötét völgyben, bajban is<br>"
         "kezed el nem ereszt."},
        {"Jn 3,16", "Úgy szerette Isten e világot", "1Jn 4,9-10", 16,
         {"Mert úgy szerette Isten e világot, hogy az ő egyszülött Fiát adta, hogy valaki hiszen ő benne, el ne "
          "vesszen, hanem örök élete legyen."},
         "Isten annyira szereti a világot, hogy a Fiát adta érte: aki benne bízik, élni fog.",
         "Nikodémus éjjel jön Jézushoz; a beszélgetés végén ez a vers foglalja össze az örömhírt.",
         "A szeretet itt tett: Isten ad. A cél nem a veszedelem, hanem az élet.",
         "Kérdés: Kiért adta Isten a Fiát? Felelet: A világért, és így értem is.",
         "Úgy szeretted a világot,<br>Fiadat adtad érte,<br>hogy aki benne bízik, az<br>el ne vesszen, élne."},
        {"Mt 5,3-9", "Boldogok a lelki szegények", "Lk 6,20-21", 3,
         {"Boldogok a lelki szegények: mert övék a mennyeknek országa.",
          "Boldogok, a kik sírnak: mert ők megvígasztaltatnak.",
          "Boldogok a szelídek: mert ők örökségül bírják a földet.",
          "Boldogok, a kik éhezik és szomjúhozzák az igazságot: mert ők megelégíttetnek.",
          "Boldogok az irgalmasok: mert ők irgalmasságot nyernek.",
          "Boldogok, a kiknek szívök tiszta: mert ők az Istent meglátják.",
          "Boldogok a békességre igyekezők: mert ők az Isten fiainak mondatnak."},
         "Boldog, aki üres kézzel áll Isten előtt, aki gyászol, aki szelíd, aki az igazságot keresi.",
         "A Hegyi beszéd kezdete. A boldogmondások nem feltételeket szabnak, hanem ígéretet adnak.",
         "Minden mondás két részből áll: kik boldogok, és miért. Az ok mindig Isten ajándéka.",
         "Kérdés: Kit mond boldognak Jézus? Felelet: Azt, aki mindent Istentől vár.",
         "Boldog, aki szegény lélekben,<br>boldog, aki sír,<br>vigasztalást az Úrtól nyer,<br>"
         "országa övé lesz."},
        {"Zsolt 121,1-8", "Szemeimet a hegyekre emelem", "Zsolt 124,8", 1,
         {"Grádicsok éneke. Szemeimet a hegyekre emelem, onnan jön az én segítségem.",
          "Az én segítségem az Úrtól van, a ki teremtette az eget és földet.",
          "Nem engedi, hogy lábad inogjon; nem szunnyad el a te őriződ.",
          "Ímé, nem szunnyad és nem alszik az Izráelnek őrizője!",
          "Az Úr a te őriződ, az Úr a te árnyékod a te jobbkezed felől.",
          "Nappal a nap meg nem szúr téged, sem éjjel a hold.",
          "Az Úr megőriz téged minden gonosztól, megőrzi a te lelkedet.",
          "Megőrzi az Úr a te ki- és bemeneteledet, mostantól fogva mindörökké!"},
         "A zarándok a hegyekre néz, és tudja: segítsége a teremtő Istentől jön, aki nem alszik el.",
         "Zarándokének: a Jeruzsálembe felmenők éneke. A hegyekre néző szem az Úrra talál.",
         "Hatszor hangzik el az őrzés szava: az Úr nappal és éjjel, úton és otthon őriz.",
         "Kérdés: Honnan jön a segítségem? Felelet: Az Úrtól, aki az eget és a földet teremtette.",
         "A hegyekre nézek fel,<br>onnan vár szívem,<br>de segítségem az Úr,<br>ki őriz éjjel-nappal."},
    };
    return readings;
}

const std::vector<GoldenSaying>& GoldenSayings()
{
    static const std::vector<GoldenSaying> sayings{
        {"Zsolt 121,2", "Az én segítségem az Úrtól van, a ki teremtette az eget és földet.",
         "Az ég és a föld Teremtője siet a segítségemre."},
        {"Mt 5,8", "Boldogok, a kiknek szívök tiszta: mert ők az Istent meglátják.",
         "Boldog, akinek a szíve tiszta: ő Istent fogja látni."},
        {"Zsolt 48,2", "Nagy az Úr és igen dicséretes a mi Istenünknek városában, az ő szentséges hegyén.",
         "Nagy az Úr! Istenünk városában, a szent hegyen illeti őt a dicséret."},
        {"Fil 2,4", "Ne nézze kiki a maga hasznát, hanem mindenki a másokét is.",
         "Ki-ki ne csak a maga javát keresse, hanem a másikét is."},
        {"Zsolt 47,2", "Ti népek mind tapsoljatok, harsogjatok Istennek vígságos szóval.",
         "Tapsoljatok, népek, ujjongva köszöntsétek Istent!"},
    };
    return sayings;
}

std::string Paragraph(const char* text) { return std::string("<p>") + text + "</p>"; }

std::string KaroliText(const Reading& reading)
{
    std::string html;
    for (std::size_t i = 0; i < reading.karoli.size(); ++i)
        html += "<sup>" + std::to_string(reading.firstVerse + static_cast<int>(i)) + "</sup>" + reading.karoli[i] +
                (i + 1 < reading.karoli.size() ? "<br>" : "");
    return html + "<div align=\"right\">(" + reading.reference + ", Károli-fordítás, 1908)</div>";
}

std::string ParaphraseText(const Reading& reading)
{
    return std::string(SampleMark) + "<p><sup>" + std::to_string(reading.firstVerse) + "</sup>" + reading.paraphrase +
           "</p><div align=\"right\">(" + reading.reference + ", mintaszöveg)</div>";
}

std::string LinkTarget(int index, const char* translation)
{
    return "aranymondas.php?sorszam=" + std::to_string(index) + "&forditas=" + translation;
}

} // namespace

int GoldenSayingCount() { return static_cast<int>(GoldenSayings().size()); }

std::vector<ReplyElement> GoldenSayingElements(int index)
{
    const int count = GoldenSayingCount();
    const int current = ((index % count) + count) % count;
    const GoldenSaying& saying = GoldenSayings()[current];
    // The reference links to the next saying, so a click brings a new one into the golden-saying panes.
    const int next = (current + 1) % count;
    return {
        {"goldenphraseverse", saying.reference},
        {"goldenphraseverse_karoli", LinkTarget(next, "karoli")},
        {"goldenphraseverse_bibliatarsulat", LinkTarget(next, "bibliatarsulat")},
        {"goldenphrase_karoli", saying.karoli},
        {"goldenphrase_bibliatarsulat", std::string(saying.paraphrase) + " <i>(mintaszöveg)</i>"},
    };
}

std::vector<ReplyElement> DayReadings(const CivilDate& date)
{
    const int dayOfYear = DayOfYear(date);
    const Reading& reading = Readings()[dayOfYear % Readings().size()];
    std::vector<ReplyElement> elements{
        {"day", HungarianDateLine(date)},
        {"nameday", NameDays(date)},
        {"bibleverse", std::string("<center><b>") + reading.title + "</b></center>"},
        {"currentbibleverse", reading.reference},
        {"helpbibleverse", std::string("<center><i>Vö. ") + reading.related + "</i></center>"},
        {"karoli", KaroliText(reading)},
        {"bibliatarsulat", ParaphraseText(reading)},
        {"kommentar", SampleMark + Paragraph(reading.commentary) +
                          "<p><a href='" + LinkTarget(dayOfYear % GoldenSayingCount(), "karoli") +
                          "'>A mai aranymondás</a></p>"},
        {"magyarazat", SampleMark + Paragraph(reading.explanation)},
        {"kate", SampleMark + Paragraph(reading.catechism)},
        {"enek", SampleMark + Paragraph(reading.hymn)},
    };
    for (ReplyElement& element : GoldenSayingElements(dayOfYear + date.year))
        elements.push_back(std::move(element));
    return elements;
}

std::string GoldenSayingsPage()
{
    std::string page = "<!DOCTYPE html><html lang='hu'><head><meta charset='utf-8'><title>Aranymondások</title>"
                       "</head><body><h1>Aranymondások</h1><ul>";
    for (const GoldenSaying& saying : GoldenSayings())
        page += std::string("<li><b>") + saying.reference + "</b>: " + saying.karoli + "</li>";
    return page + "</ul><p><i>Károli-fordítás, 1908.</i></p></body></html>";
}
