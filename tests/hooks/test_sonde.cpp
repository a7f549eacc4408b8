// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "hooks/Portwahl.h"
#include "hooks/SerielleSonde.h"

namespace {

// The driver as the test wants it: every open and read answers what the test says.
struct Leitung : SerielleLeitung {
    int oeffnenAntwort = 7;  // descriptor or -errno
    int lesenAntwort = 0;    // 0 or -errno
    int bits = 0;
    std::vector<std::string> geoeffnet;
    std::vector<int> geschlossen;
    int gelesen = 0;

    int Oeffnen(const std::string& geraet) override {
        geoeffnet.push_back(geraet);
        return oeffnenAntwort;
    }
    int ModemLeitungen(int, int& b) override {
        ++gelesen;
        if (lesenAntwort < 0) return lesenAntwort;
        b = bits;
        return 0;
    }
    void Schliessen(int fd) override { geschlossen.push_back(fd); }
};

struct SondeTest : ::testing::Test {
    Messzustand z;
    Leitung* leitung = new Leitung;
    int64_t jetzt = 1000;
    std::vector<std::string> meldungen;
    SerielleSonde sonde{z, [this](const std::string& t) { meldungen.push_back(t); },
                        std::unique_ptr<SerielleLeitung>(leitung), [this] { return jetzt; }};
    void SetUp() override { z.ModemPort = 1; }
};

TEST_F(SondeTest, LeitungszustaendeWieImModemStatusRegister) {
    const struct {
        int bits;
        uint8_t status;
    } faelle[] = {
        {TIOCM_CD | TIOCM_DSR | TIOCM_CTS, 0xB0},
        {TIOCM_DSR | TIOCM_CTS, 0x30},
        {TIOCM_CD, 0x80},
        {TIOCM_CD | TIOCM_RNG, 0xC0},
        {TIOCM_DTR | TIOCM_RTS, 0x00},  // our own output lines are no modem status
        {0, 0x00},
    };
    for (const auto& f : faelle) {
        leitung->bits = f.bits;
        EXPECT_EQ(sonde.ModemStatusLesen(), f.status) << "bits " << f.bits;
    }
    // One open for all reads: the port stays open between ticks.
    EXPECT_EQ(leitung->geoeffnet, std::vector<std::string>{"/dev/ttyS1"});
    EXPECT_TRUE(leitung->geschlossen.empty());
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(SondeTest, PortNummerUndEigenesGeraet) {
    const struct {
        int16_t port;
        const char* geraet;
        const char* erwartet;
    } faelle[] = {
        {0, "", "/dev/ttyS0"}, {1, "", "/dev/ttyS1"}, {2, "", "/dev/ttyS2"}, {3, "", "/dev/ttyS3"},
        {0, "/dev/ttyACM0", "/dev/ttyACM0"}, {3, "/dev/ttyUSB0", "/dev/ttyUSB0"},
        {4, "", ""}, {5, "", ""}, {-1, "", ""}, {9, "/dev/ttyUSB0", ""}, {-1, "/dev/ttyACM0", ""},
    };
    for (const auto& f : faelle) {
        Messzustand m;
        m.ModemPort = f.port;
        m.ModemGeraet = f.geraet;
        EXPECT_EQ(SerielleSchnittstelle(m), f.erwartet) << f.port << " " << f.geraet;
    }
}

TEST_F(SondeTest, PortAusserhalbOeffnetNichts) {
    z.ModemPort = 5;
    z.ModemGeraet = "/dev/ttyUSB0";
    leitung->bits = TIOCM_CD;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(sonde.ModemStatusLesen(), 0);
    EXPECT_TRUE(leitung->geoeffnet.empty());
    EXPECT_EQ(leitung->gelesen, 0);
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(SondeTest, FehlerGebenKeinenTraeger) {
    const struct {
        int oeffnen, lesen;
        bool meldung;
    } faelle[] = {
        {-ENOENT, 0, false}, {-ENXIO, 0, false}, {-EBUSY, 0, false}, {-EACCES, 0, true},
        {7, -ENOTTY, false}, {7, -EIO, false}, {7, -EINVAL, false},
    };
    for (const auto& f : faelle) {
        Messzustand m;
        m.ModemPort = 2;
        auto* l = new Leitung;
        l->oeffnenAntwort = f.oeffnen;
        l->lesenAntwort = f.lesen;
        l->bits = TIOCM_CD;
        int64_t t = 0;
        std::vector<std::string> texte;
        {
            SerielleSonde s(m, [&](const std::string& x) { texte.push_back(x); },
                            std::unique_ptr<SerielleLeitung>(l), [&] { return t; });
            for (int i = 0; i < 40; ++i, t += 200) EXPECT_EQ(s.ModemStatusLesen(), 0) << f.oeffnen << " " << f.lesen;
            // 8 s of ticks: tried at 0, 3 s and 6 s.
            EXPECT_EQ(l->geoeffnet.size(), 3u) << f.oeffnen << " " << f.lesen;
        }
        EXPECT_EQ(texte.size(), f.meldung ? 1u : 0u) << f.oeffnen;
        if (f.meldung) {
            EXPECT_NE(texte[0].find("/dev/ttyS2"), std::string::npos);
            EXPECT_NE(texte[0].find("\"dialout\""), std::string::npos);
            EXPECT_NE(texte[0].find("sudo usermod -aG dialout $USER"), std::string::npos);
        }
    }
}

TEST_F(SondeTest, WiederoeffnenHoechstensAlleDreiSekunden) {
    leitung->oeffnenAntwort = -ENOENT;
    EXPECT_EQ(sonde.ModemStatusLesen(), 0);
    jetzt += SerielleSonde::kWiederholMs - 1;
    EXPECT_EQ(sonde.ModemStatusLesen(), 0);
    EXPECT_EQ(leitung->geoeffnet.size(), 1u);

    // The device appears (the modem was plugged in): it is taken at the next try.
    leitung->oeffnenAntwort = 9;
    leitung->bits = TIOCM_CD;
    jetzt += 1;
    EXPECT_EQ(sonde.ModemStatusLesen(), 0x80);
    EXPECT_EQ(leitung->geoeffnet.size(), 2u);

    // A read error closes the device; it is opened again only after the pause.
    leitung->lesenAntwort = -EIO;
    EXPECT_EQ(sonde.ModemStatusLesen(), 0);
    EXPECT_EQ(leitung->geschlossen, std::vector<int>{9});
    leitung->lesenAntwort = 0;
    jetzt += 1000;
    EXPECT_EQ(sonde.ModemStatusLesen(), 0);
    EXPECT_EQ(leitung->geoeffnet.size(), 2u);
    jetzt += SerielleSonde::kWiederholMs;
    EXPECT_EQ(sonde.ModemStatusLesen(), 0x80);
    EXPECT_EQ(leitung->geoeffnet.size(), 3u);
}

TEST_F(SondeTest, KeinZugriffWirdEinmalJeLaufGemeldet) {
    leitung->oeffnenAntwort = -EACCES;
    for (int i = 0; i < 5; ++i, jetzt += SerielleSonde::kWiederholMs) sonde.ModemStatusLesen();
    z.ModemPort = 3;  // another port without access: still the one message
    for (int i = 0; i < 5; ++i, jetzt += SerielleSonde::kWiederholMs) sonde.ModemStatusLesen();
    EXPECT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(leitung->geoeffnet.size(), 10u);
}

TEST_F(SondeTest, PortwechselSchliesstAltenUndVersuchtNeuenSofort) {
    leitung->bits = TIOCM_CD;
    EXPECT_EQ(sonde.ModemStatusLesen(), 0x80);
    z.ModemPort = 2;
    leitung->oeffnenAntwort = -ENOENT;
    EXPECT_EQ(sonde.ModemStatusLesen(), 0);
    EXPECT_EQ(leitung->geschlossen, std::vector<int>{7});
    z.ModemGeraet = "/dev/ttyUSB0";  // chosen within the pause: tried at once all the same
    leitung->oeffnenAntwort = 8;
    EXPECT_EQ(sonde.ModemStatusLesen(), 0x80);
    EXPECT_EQ(leitung->geoeffnet, (std::vector<std::string>{"/dev/ttyS1", "/dev/ttyS2", "/dev/ttyUSB0"}));
    z.ModemPort = 4;  // no port chosen: the own device is let go as well
    EXPECT_EQ(sonde.ModemStatusLesen(), 0);
    EXPECT_EQ(leitung->geschlossen, (std::vector<int>{7, 8}));
    EXPECT_EQ(leitung->geoeffnet.size(), 3u);
}

TEST(SondeEnde, SchliesstDasGeraet) {
    // Records into a vector that outlives the probe, which owns the driver.
    struct Merker : SerielleLeitung {
        std::vector<int>* zu = nullptr;
        int Oeffnen(const std::string&) override { return 11; }
        int ModemLeitungen(int, int& b) override {
            b = 0;
            return 0;
        }
        void Schliessen(int fd) override { zu->push_back(fd); }
    };
    std::vector<int> geschlossen;
    auto merker = std::make_unique<Merker>();
    merker->zu = &geschlossen;
    Messzustand z;
    z.ModemPort = 1;
    {
        SerielleSonde s(z, nullptr, std::move(merker), [] { return int64_t{0}; });
        s.ModemStatusLesen();
        s.ModemStatusLesen();
        EXPECT_TRUE(geschlossen.empty());
    }
    EXPECT_EQ(geschlossen, std::vector<int>{11});
}

// A driver that can wait for a change of the modem lines, as the test says (or refuses to).
// Shared with the watcher thread, so everything is under its lock.
struct WartendeLeitung : SerielleLeitung {
    std::mutex m;
    std::condition_variable cv;
    int wartenAntwort = 0;  // 0: waits until Aendern; else -errno at once
    int bits = 0;
    int aenderungen = 0;
    bool abbruch = false;
    int warten = 0;                 // calls of AufAenderungWarten
    std::vector<std::string> ablauf;  // "abgebrochen" (once per run of break-offs), "geschlossen"

    int Oeffnen(const std::string&) override { return 9; }
    int ModemLeitungen(int, int& b) override {
        std::lock_guard<std::mutex> l(m);
        b = bits;
        return 0;
    }
    void Schliessen(int) override {
        std::lock_guard<std::mutex> l(m);
        ablauf.push_back("geschlossen");
    }
    int AufAenderungWarten(int) override {
        std::unique_lock<std::mutex> l(m);
        ++warten;
        if (wartenAntwort < 0) return wartenAntwort;
        const int vorher = aenderungen;
        cv.wait(l, [&] { return abbruch || aenderungen != vorher; });
        if (abbruch) {
            abbruch = false;  // breaks off this wait only: the next watcher waits afresh
            return -EINTR;
        }
        return 0;
    }
    void WartenAbbrechen(pthread_t) override {
        std::lock_guard<std::mutex> l(m);
        if (!abbruch) ablauf.push_back("abgebrochen");
        abbruch = true;
        cv.notify_all();
    }
    void Aendern(int neu) {
        std::lock_guard<std::mutex> l(m);
        bits = neu;
        ++aenderungen;
        cv.notify_all();
    }
    template <class F>
    auto Unter(F f) {
        std::lock_guard<std::mutex> l(m);
        return f();
    }
};

// Waits for another thread's step, with a deadline generous enough for a loaded machine.
template <class Bedingung>
bool Bis(Bedingung b) {
    for (int i = 0; i < 20000; ++i) {
        if (b()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return b();
}

struct WaechterTest : ::testing::Test {
    Messzustand z;
    WartendeLeitung* leitung = new WartendeLeitung;
    std::atomic<int> meldungen{0};
    SerielleSonde sonde{z, nullptr, std::unique_ptr<SerielleLeitung>(leitung), [] { return int64_t{0}; }};
    void SetUp() override {
        z.ModemPort = 1;
        sonde.BeiAenderung([this] { ++meldungen; });
    }
};

// Where the driver can wait, the ticks need not read the line: each change is announced, the
// first one as soon as the wait is in place; the watcher is stopped before its device is closed.
TEST_F(WaechterTest, AenderungenDerModemleitungenWerdenAngekuendigt) {
    EXPECT_TRUE(sonde.AendertSichUnangekuendigt());  // nothing opened yet
    EXPECT_EQ(sonde.ModemStatusLesen(), 0);
    EXPECT_FALSE(sonde.AendertSichUnangekuendigt());
    ASSERT_TRUE(Bis([&] { return meldungen.load() == 1 && leitung->Unter([&] { return leitung->warten; }) == 1; }));

    leitung->Aendern(TIOCM_CD | TIOCM_DSR);
    ASSERT_TRUE(Bis([&] { return meldungen.load() == 2; }));
    EXPECT_EQ(sonde.ModemStatusLesen(), 0xA0);
    leitung->Aendern(TIOCM_DSR);
    ASSERT_TRUE(Bis([&] { return meldungen.load() == 3; }));
    EXPECT_EQ(sonde.ModemStatusLesen(), 0x20);
    EXPECT_FALSE(sonde.AendertSichUnangekuendigt());
    EXPECT_EQ(leitung->Unter([&] { return leitung->warten; }), 3);

    // Another port: the wait is broken off, then the old device closed, then the new one watched.
    z.ModemPort = 2;
    sonde.ModemStatusLesen();
    EXPECT_EQ(leitung->Unter([&] { return leitung->ablauf; }), (std::vector<std::string>{"abgebrochen", "geschlossen"}));
    ASSERT_TRUE(Bis([&] { return leitung->Unter([&] { return leitung->warten; }) == 4; }));
    EXPECT_FALSE(sonde.AendertSichUnangekuendigt());
}

// Where the driver refuses to wait (a pseudo terminal says ENOTTY or EINVAL), or the device
// fails in the wait, the ticks read the line again, and the refusal is announced so that they do.
TEST(WaechterAbgelehnt, DieTakteLesenDieLeitungWieder) {
    for (const int fehler : {-ENOTTY, -EINVAL, -EIO}) {
        Messzustand z;
        z.ModemPort = 1;
        auto* leitung = new WartendeLeitung;
        leitung->wartenAntwort = fehler;
        std::atomic<int> meldungen{0};
        SerielleSonde sonde(z, nullptr, std::unique_ptr<SerielleLeitung>(leitung), [] { return int64_t{0}; });
        sonde.BeiAenderung([&] { ++meldungen; });
        sonde.ModemStatusLesen();
        ASSERT_TRUE(Bis([&] { return sonde.AendertSichUnangekuendigt() && meldungen.load() == 2; })) << fehler;
        leitung->Aendern(TIOCM_CD);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(sonde.ModemStatusLesen(), 0x80) << fehler;
        EXPECT_EQ(leitung->Unter([&] { return leitung->warten; }), 1) << fehler;  // not tried again
        EXPECT_TRUE(sonde.AendertSichUnangekuendigt()) << fehler;
    }
}

// Against the real driver: a pseudo terminal refuses the wait at once, and a probe on it reads
// the line on every tick.
TEST(WaechterAmGeraet, PseudoterminalLehntDasWartenAb) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const std::string slave = ptsname(master);
    auto leitung = SystemLeitung();
    const int fd = leitung->Oeffnen(slave);
    ASSERT_GE(fd, 0);
    const int r = leitung->AufAenderungWarten(fd);
    EXPECT_TRUE(r == -ENOTTY || r == -EINVAL) << r;
    leitung->Schliessen(fd);

    Messzustand z;
    z.ModemPort = 0;
    z.ModemGeraet = slave;
    SerielleSonde sonde(z, nullptr);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sonde.ModemStatusLesen() & 0x80, 0);
        EXPECT_TRUE(sonde.AendertSichUnangekuendigt());
    }
    ::close(master);
}

// Against the real driver: a pseudo-terminal and a missing node. /dev/ttyS* is never probed here.
struct Termios {
    termios t{};
    bool operator==(const Termios& o) const {
        return t.c_iflag == o.t.c_iflag && t.c_oflag == o.t.c_oflag && t.c_cflag == o.t.c_cflag &&
               t.c_lflag == o.t.c_lflag && std::memcmp(t.c_cc, o.t.c_cc, sizeof t.c_cc) == 0 &&
               cfgetispeed(&t) == cfgetispeed(&o.t) && cfgetospeed(&t) == cfgetospeed(&o.t);
    }
};

TEST(SondeAmGeraet, PseudoterminalUndFehlendesGeraetOhneTraegerUndUnveraendert) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const std::string slave = ptsname(master);
    const int offen = ::open(slave.c_str(), O_RDWR | O_NOCTTY);  // the "owner" of the line
    ASSERT_GE(offen, 0);
    // Settings no program would leave by chance, so that any reset shows.
    Termios vorher;
    ASSERT_EQ(tcgetattr(offen, &vorher.t), 0);
    cfmakeraw(&vorher.t);
    cfsetispeed(&vorher.t, B2400);
    cfsetospeed(&vorher.t, B2400);
    vorher.t.c_cflag |= CLOCAL;
    ASSERT_EQ(tcsetattr(offen, TCSANOW, &vorher.t), 0);
    ASSERT_EQ(tcgetattr(offen, &vorher.t), 0);

    const std::string fehlend =
        (std::filesystem::temp_directory_path() / ("kostrix-kein-modem-" + std::to_string(getpid()))).string();
    const std::string verzeichnis = std::filesystem::temp_directory_path().string();
    for (const std::string& geraet : {slave, fehlend, std::string("/dev/null"), verzeichnis}) {
        Messzustand z;
        z.ModemPort = 0;  // COM1 would be /dev/ttyS0: the own device must win
        z.ModemGeraet = geraet;
        std::vector<std::string> meldungen;
        SerielleSonde sonde(z, [&](const std::string& t) { meldungen.push_back(t); });
        for (int i = 0; i < 10; ++i) EXPECT_EQ(sonde.ModemStatusLesen() & 0x80, 0) << geraet;
        EXPECT_TRUE(meldungen.empty()) << geraet;
    }
    Termios nachher;
    ASSERT_EQ(tcgetattr(offen, &nachher.t), 0);
    EXPECT_TRUE(vorher == nachher);
    EXPECT_FALSE(std::filesystem::exists(fehlend));
    ::close(offen);
    ::close(master);
}

// PortWaehlen against a tty class directory of the test's own making.
struct PortwahlTest : ::testing::Test {
    std::filesystem::path wurzel =
        std::filesystem::temp_directory_path() / ("kostrix-sysfs-" + std::to_string(getpid()));
    void Datei(const std::string& name, const std::string& inhalt) {
        std::filesystem::create_directories((wurzel / name).parent_path());
        std::ofstream(wurzel / name) << inhalt;
    }
    void SetUp() override {
        Datei("tty/ttyS0/port", "0x3F8\n");
        Datei("tty/ttyS1/port", "0x2F8\n");
        Datei("tty/ttyS3/port", "unsinn\n");
        Datei("tty/ttyUSB0/port", "0x0\n");
        Datei("tty/ttyACM1/port", "0x2E8\n");
        Datei("dev/ttyACM1", "");
        std::filesystem::create_symlink(wurzel / "dev/ttyACM1", wurzel / "dev/modem");
    }
    void TearDown() override { std::filesystem::remove_all(wurzel); }
};

TEST_F(PortwahlTest, AdresseUndBeschriftungJePort) {
    const struct {
        int16_t port;
        std::string geraet;
        bool gewaehlt;
        uint16_t adresse;
        const char* label;
    } faelle[] = {
        {0, "", true, 0x3F8, "COM1"},
        {1, "", true, 0x2F8, "COM2"},
        {2, "", true, 0, "COM3"},  // no such entry
        {3, "", true, 0, "COM4"},  // unreadable entry
        {1, "/dev/ttyUSB0", true, 0, "COM2"},
        {3, (wurzel / "dev/modem").string(), true, 0x2E8, "COM4"},  // a link to the device
        {7, "", false, 0x1234, "alt"},
        {4, "", false, 0x1234, "alt"},
        {-1, "", false, 0x1234, "alt"},
    };
    for (const auto& f : faelle) {
        Messzustand z;
        z.ModemPort = f.port;
        z.ModemGeraet = f.geraet;
        z.PortAdresse = 0x1234;
        std::string label = "alt";
        EXPECT_EQ(PortWaehlen(z, label, (wurzel / "tty").string()), f.gewaehlt) << f.port;
        EXPECT_EQ(z.PortAdresse, f.adresse) << f.port << " " << f.geraet;
        EXPECT_EQ(label, f.label) << f.port;
    }
}

// With a network interface as the line the label names it, whatever port is chosen; the port's
// address is of no use then and stays as it was.
TEST_F(PortwahlTest, NetzwerkschnittstelleImLabel) {
    for (const int16_t port : {int16_t{1}, int16_t{7}, int16_t{-1}}) {
        Messzustand z;
        z.ModemPort = port;
        z.Netzwerkschnittstelle = "wwan0";
        z.PortAdresse = 0x1234;
        std::string label = "alt";
        EXPECT_TRUE(PortWaehlen(z, label, (wurzel / "tty").string())) << port;
        EXPECT_EQ(label, "wwan0") << port;
        EXPECT_EQ(z.PortAdresse, 0x1234) << port;
    }
}

}  // namespace
