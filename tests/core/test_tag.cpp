// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "tests/hilfen/AnsichtZustand.h"
#include "tests/core/Attrappen.h"
#include "core/TagEinstufen.h"

namespace {

// Each table entry says where it came from: working days 100+h, holidays 200+h, special 300+h.
Messzustand ZustandMitTarifen() {
    Messzustand z;
    z.trenner = {".", ":"};
    for (int h = 0; h < 24; ++h) {
        z.TarifWerktags[h] = static_cast<int16_t>(100 + h);
        z.TarifFeiertag[h] = static_cast<int16_t>(200 + h);
        z.TarifSonder[h] = static_cast<int16_t>(300 + h);
    }
    z.OnlineAbrechnung = 0;
    return z;
}

struct TagFall {
    const char* name;
    Datum datum;
    Uhrzeit zeit;
    bool sondertarif;
    std::vector<std::pair<int, std::string>> feiertage;
    Trenner trenner;
    int16_t tagesart;
    int32_t einheitDauer;
    int heute;  // 1 = Sunday
    Farbe farbe;
};

void PrintTo(const TagFall& f, std::ostream* os) { *os << f.name; }

const Trenner kDeutsch{".", ":"};
const Trenner kSchraeg{"/", ":"};

// 18.12.1996 was a Wednesday, 21.12. a Saturday, 22.12. a Sunday, 23.12. a Monday.
const TagFall kTagFaelle[] = {
    {"SamstagNachmittag", {1996, 12, 21}, {14, 30, 0}, false, {}, kDeutsch, 2, 214, 7, Farbe::clLime},
    {"MontagFeiertag", {1996, 12, 23}, {10, 0, 0}, false, {{5, "23.12."}}, kDeutsch, 2, 210, 2, Farbe::clLime},
    {"MontagWerktag", {1996, 12, 23}, {10, 0, 0}, false, {{5, "24.12."}}, kDeutsch, 1, 110, 2, Farbe::clYellow},
    {"SonntagSondertarif", {1996, 12, 22}, {10, 0, 0}, true, {}, kDeutsch, 3, 310, 1, Farbe::clYellow},
    {"SondertarifSchlaegtFeiertag", {1996, 12, 23}, {7, 0, 0}, true, {{1, "23.12."}}, kDeutsch, 3, 307, 2,
     Farbe::clYellow},
    {"MittwochVorNeun", {1996, 12, 18}, {8, 59, 59}, false, {}, kDeutsch, 1, 108, 4, Farbe::clYellow},
    {"MittwochNeun", {1996, 12, 18}, {9, 0, 0}, false, {}, kDeutsch, 1, 109, 4, Farbe::clYellow},
    {"FreitagVorMitternacht", {1996, 12, 20}, {23, 59, 59}, false, {}, kDeutsch, 1, 123, 6, Farbe::clYellow},
    {"SamstagMitternacht", {1996, 12, 21}, {0, 0, 0}, false, {}, kDeutsch, 2, 200, 7, Farbe::clLime},
    {"HeiligabendSpaet", {1996, 12, 24}, {23, 59, 59}, false, {{3, "25.12."}}, kDeutsch, 1, 123, 3,
     Farbe::clYellow},
    {"WeihnachtenMitternacht", {1996, 12, 25}, {0, 0, 0}, false, {{3, "25.12."}}, kDeutsch, 2, 200, 4,
     Farbe::clLime},
    {"FeiertagMitJahr", {1996, 12, 25}, {12, 0, 0}, false, {{1, "25.12.1996"}}, kDeutsch, 1, 112, 4,
     Farbe::clYellow},
    {"FeiertagOhneLetztenTrenner", {1996, 12, 25}, {12, 0, 0}, false, {{1, "25.12"}, {2, " 25.12."}}, kDeutsch,
     1, 112, 4, Farbe::clYellow},
    {"FeiertagAufPlatz20", {1996, 12, 25}, {12, 0, 0}, false, {{1, ""}, {20, "25.12."}}, kDeutsch, 2, 212, 4,
     Farbe::clLime},
    {"AndererRegionalerTrenner", {1996, 12, 25}, {12, 0, 0}, false, {{1, "25.12."}}, kSchraeg, 1, 112, 4,
     Farbe::clYellow},
    {"FeiertagMitRegionalemTrenner", {1996, 12, 25}, {12, 0, 0}, false, {{1, "25/12/"}}, kSchraeg, 2, 212, 4,
     Farbe::clLime},
};

class TagEinstufenTabelle : public ::testing::TestWithParam<TagFall> {};

TEST_P(TagEinstufenTabelle, TagesartTarifUndFarben) {
    const TagFall& f = GetParam();
    Messzustand z = ZustandMitTarifen();
    z.trenner = f.trenner;
    for (const auto& [i, text] : f.feiertage) z.Feiertage[i] = text;
    TestUhr uhr;
    uhr.Stellen(f.datum, f.zeit);
    AnsichtZustand ansicht;
    ansicht.tage.fill(Farbe::clAqua);  // so that "all others grey" is really checked
    ansicht.wahlSondertarif = f.sondertarif;

    TagEinstufen(z, uhr, ansicht);

    EXPECT_EQ(uhr.lesungen, 1);
    EXPECT_EQ(z.Tagesart, f.tagesart);
    EXPECT_EQ(z.EinheitDauer, f.einheitDauer);
    for (int tag = 1; tag <= 7; ++tag)
        EXPECT_EQ(ansicht.tage[tag], tag == f.heute ? f.farbe : Farbe::clGray) << "Tag " << tag;
}

INSTANTIATE_TEST_SUITE_P(Faelle, TagEinstufenTabelle, ::testing::ValuesIn(kTagFaelle),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TagEinstufen, EintragWirdMitVorzeichenGeweitet) {
    Messzustand z = ZustandMitTarifen();
    z.TarifWerktags[10] = -5;
    z.TarifWerktags[11] = 32767;
    TestUhr uhr;
    AnsichtZustand ansicht;
    uhr.Stellen({1996, 12, 18}, {10, 15, 0});
    TagEinstufen(z, uhr, ansicht);
    EXPECT_EQ(z.EinheitDauer, -5);
    uhr.Stellen({1996, 12, 18}, {11, 15, 0});
    TagEinstufen(z, uhr, ansicht);
    EXPECT_EQ(z.EinheitDauer, 32767);
}

// A holiday entered as the "dd/mm/" text of its date is recognised on that day and on no other.
TEST(TagEinstufen, FeiertagTrifftGenauSeinenTag) {
    for (const Trenner& trenner : {Trenner{".", ":"}, Trenner{"/", ":"}, Trenner{"-", ":"}}) {
        const TDateTime feiertag = KodiereDatumZeit({1996, 10, 3});
        Messzustand z = ZustandMitTarifen();
        z.trenner = trenner;
        z.Feiertage[7] = DatumZeitText(feiertag, "dd/mm/", trenner);
        AnsichtZustand ansicht;
        TestUhr uhr;
        for (int tag = 0; tag < 366; ++tag) {
            const TDateTime t = KodiereDatumZeit({1996, 1, 1}) + tag;
            uhr.Stellen(DekodiereDatum(t), {12, 0, 0});
            TagEinstufen(z, uhr, ansicht);
            const int wochentag = WochenTag(t);
            const bool werktag = wochentag >= 2 && wochentag <= 6;
            EXPECT_EQ(z.Tagesart, (t == feiertag || !werktag) ? 2 : 1)
                << DatumZeitText(t, "dd/mm/yyyy", trenner) << " mit " << z.Feiertage[7];
        }
    }
}

struct ErinnerungFall {
    int32_t abrechnung;
    int16_t logbuchMonat;
    Datum datum;
    bool faellig;
};

TEST(TagEinstufen, Abrechnungserinnerung) {
    const ErinnerungFall faelle[] = {
        {15, 3, {1997, 4, 14}, false},  {15, 3, {1997, 4, 15}, true},   {15, 3, {1997, 4, 30}, true},
        {15, 3, {1997, 3, 20}, false},  {15, 3, {1997, 2, 20}, false},  {15, 12, {1997, 1, 14}, false},
        {15, 12, {1997, 1, 15}, true},  {15, 12, {1997, 2, 15}, false}, {15, 11, {1997, 1, 15}, false},
        {15, 11, {1997, 2, 15}, false}, {15, 11, {1997, 11, 30}, false}, {15, 11, {1997, 12, 14}, false},
        {15, 11, {1997, 12, 15}, true}, {15, 0, {1997, 6, 14}, false},  {15, 0, {1997, 6, 15}, true},
        {15, 0, {1997, 1, 31}, true},   {0, 3, {1997, 12, 31}, false},  {0, 0, {1997, 5, 31}, false},
        {31, 3, {1997, 4, 30}, false},  {1, 4, {1997, 5, 1}, true},
    };
    for (const ErinnerungFall& f : faelle) {
        for (const bool vorher : {false, true}) {
            Messzustand z = ZustandMitTarifen();
            z.OnlineAbrechnung = f.abrechnung;
            z.LogbuchMonat = f.logbuchMonat;
            z.LogbuchMeldung = vorher;
            TestUhr uhr;
            uhr.Stellen(f.datum, {12, 0, 0});
            AnsichtZustand ansicht;
            TagEinstufen(z, uhr, ansicht);
            // Only ever set, never cleared.
            EXPECT_EQ(z.LogbuchMeldung, vorher || f.faellig)
                << "Abrechnung " << f.abrechnung << ", LogbuchMonat " << f.logbuchMonat << ", "
                << f.datum.tag << "." << f.datum.monat << ", vorher " << vorher;
        }
    }
}

// Counts how often the weekday labels are coloured, i.e. how often the day is classified afresh.
class ZaehlendeAnsicht : public AnsichtZustand {
public:
    int faerbungen = 0;
    void TagFaerben(int wochentag, Farbe f) override {
        ++faerbungen;
        AnsichtZustand::TagFaerben(wochentag, f);
    }
};

// Compares the remembering classification with a fresh one at the same moment and state.
void WieFrisch(Tageinstufung& einstufung, Messzustand& z, ZaehlendeAnsicht& ansicht, TDateTime t,
               const std::string& wo) {
    Messzustand frisch = z;
    AnsichtZustand frischeAnsicht = ansicht;
    TestUhr uhr;
    uhr.tag = t;
    TagEinstufen(frisch, uhr, frischeAnsicht);
    einstufung.Einstufen(z, t, ansicht);
    ASSERT_EQ(z.Tagesart, frisch.Tagesart) << wo;
    ASSERT_EQ(z.EinheitDauer, frisch.EinheitDauer) << wo;
    ASSERT_EQ(z.LogbuchMeldung, frisch.LogbuchMeldung) << wo;
    for (int tag = 1; tag <= 7; ++tag) ASSERT_EQ(ansicht.tage[tag], frischeAnsicht.tage[tag]) << wo << ", Tag " << tag;
}

// Every millisecond around hour and day changes, built both as the test clocks build their day
// counts and as KodiereDatumZeit does: the remembered hour ends exactly where a fresh one does.
TEST(Tageinstufung, StundenwechselAufDieMillisekunde) {
    Messzustand z = ZustandMitTarifen();
    z.Feiertage[1] = "25.12.";
    ZaehlendeAnsicht ansicht;
    Tageinstufung einstufung;
    for (const Datum tag : {Datum{1996, 12, 24}, Datum{1996, 12, 25}, Datum{1899, 12, 29}, Datum{2037, 6, 30}}) {
        for (const int stunde : {0, 9, 18, 23}) {
            const int64_t wechsel = stunde * 3600000LL;
            for (int64_t ms = wechsel - 30; ms <= wechsel + 30; ++ms) {
                const TDateTime tagNull = KodiereDatumZeit(tag);
                WieFrisch(einstufung, z, ansicht, tagNull + static_cast<double>(ms) / 86400000.0,
                          std::to_string(tag.tag) + "." + std::to_string(tag.monat) + ". + " + std::to_string(ms));
                const TDateTime t = ms < 0 ? TageUndMs(TagNummer(tag) - 1, ms + 86400000) : TageUndMs(TagNummer(tag), ms);
                WieFrisch(einstufung, z, ansicht, t, "kodiert " + std::to_string(ms));
            }
            // Where the rounding to milliseconds tips into the new hour: every double near it.
            const TDateTime wechselzeit = KodiereDatumZeit(tag) + static_cast<double>(wechsel) / 86400000.0;
            TDateTime t = wechselzeit - 0.5 / 86400000.0;
            for (int k = 0; k < 64; ++k) t = std::nextafter(t, -1e9);
            for (int k = 0; k < 128; ++k, t = std::nextafter(t, 1e9))
                WieFrisch(einstufung, z, ansicht, t, "am Rundungspunkt " + std::to_string(k));
        }
    }
}

// A long run of ticks with everything that the classification reads changing now and then:
// after each tick the effects are exactly those of a fresh classification.
TEST(Tageinstufung, GleichWieFrischBeiJederAenderung) {
    Messzustand z = ZustandMitTarifen();
    z.OnlineAbrechnung = 15;
    z.LogbuchMonat = 3;
    ZaehlendeAnsicht ansicht;
    Tageinstufung einstufung;
    std::mt19937 zufall(4711);
    TDateTime t = KodiereDatumZeit({1997, 3, 28}, {22, 0, 0});
    for (int i = 0; i < 200000; ++i) {
        t += (zufall() % 400 == 0 ? 3.7 / 24 : 0.195 / 86400);  // ticks, now and then a stall
        switch (zufall() % 5000) {
            case 0: ansicht.wahlSondertarif = !ansicht.wahlSondertarif; break;
            case 1:
                z.Feiertage[1 + zufall() % 20] = DatumZeitText(t, "dd/mm/", z.trenner);
                ++z.FeiertageStand;
                break;
            case 2:
                z.Feiertage[1 + zufall() % 20] = "";
                ++z.FeiertageStand;
                break;
            case 3: z.TarifWerktags[zufall() % 24] = static_cast<int16_t>(zufall() % 500); break;
            case 4: z.TarifFeiertag[zufall() % 24] = static_cast<int16_t>(zufall() % 500); break;
            case 5: z.LogbuchMeldung = false, z.LogbuchMonat = static_cast<int16_t>(zufall() % 13); break;
            case 6: z.OnlineAbrechnung = static_cast<int32_t>(zufall() % 32); break;
            case 7: z.trenner.datum = z.trenner.datum == "." ? "/" : "."; break;
            default: break;
        }
        WieFrisch(einstufung, z, ansicht, t, "Schritt " + std::to_string(i));
    }
}

// An hour of ticks classifies the day once, and once more for each change of hour, holidays or
// special tariff; the other ticks only take the unit length from the table.
TEST(Tageinstufung, EinstufenNurBeiAenderung) {
    Messzustand z = ZustandMitTarifen();
    ZaehlendeAnsicht ansicht;
    Tageinstufung einstufung;
    TDateTime t = KodiereDatumZeit({1996, 12, 18}, {9, 30, 0});  // a Wednesday
    const auto tick = [&] {
        t += 0.195 / 86400;
        einstufung.Einstufen(z, t, ansicht);
    };
    tick();
    EXPECT_EQ(ansicht.faerbungen, 7);
    for (int i = 0; i < 9000; ++i) tick();  // 29 minutes and 15 seconds
    EXPECT_EQ(ansicht.faerbungen, 7);
    for (int i = 0; i < 300; ++i) tick();  // past 10:00
    EXPECT_EQ(ansicht.faerbungen, 14);
    EXPECT_EQ(z.EinheitDauer, 110);

    z.TarifWerktags[10] = 77;  // a tariff edited in the options counts at the next tick
    tick();
    EXPECT_EQ(z.EinheitDauer, 77);
    EXPECT_EQ(ansicht.faerbungen, 14);

    z.Feiertage[4] = "18.12.";  // a holiday counts from the tick after the change is announced
    ++z.FeiertageStand;
    tick();
    EXPECT_EQ(z.Tagesart, 2);
    EXPECT_EQ(ansicht.tage[4], Farbe::clLime);
    EXPECT_EQ(ansicht.faerbungen, 21);

    ansicht.wahlSondertarif = true;
    tick();
    EXPECT_EQ(z.Tagesart, 3);
    EXPECT_EQ(ansicht.tage[4], Farbe::clYellow);
    EXPECT_EQ(ansicht.faerbungen, 28);
}

}  // namespace
