// SPDX-License-Identifier: GPL-3.0-or-later
// The console guard against a sys/ and proc/ of the test's own making, alone and inside the
// serial probe (through its driver seam, so no real port is touched).
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hooks/Konsolenwaechter.h"
#include "hooks/Leitungssonde.h"
#include "hooks/SerielleSonde.h"

namespace {

namespace fs = std::filesystem;

struct Wurzel {
    fs::path pfad = fs::temp_directory_path() / ("kostrix-wurzel-" + std::to_string(getpid()));
    Wurzel() { fs::create_directories(pfad); }
    ~Wurzel() { fs::remove_all(pfad); }
    void Datei(const std::string& name, const std::string& inhalt) const {
        fs::create_directories((pfad / name).parent_path());
        std::ofstream(pfad / name) << inhalt;
    }
};

TEST(Konsolenwaechter, ErkenntDieKonsoleAusSysUndKommandozeile) {
    Wurzel w;
    w.Datei("sys/class/tty/console/active", "tty0 ttyS0\n");
    w.Datei("proc/cmdline",
            "quiet console=tty0 console=ttyUSB1,115200n8 root=/dev/sda1 console=/dev/hvc0 -- console=ttyS3\n");
    // /dev/null stands for a console node of another name: same device numbers (1:3).
    w.Datei("sys/class/tty/console/active", "tty0 ttyS0 ttyS9\n");
    w.Datei("sys/class/tty/ttyS9/dev", "1:3\n");
    w.Datei("sys/class/tty/ttyS1/dev", "4:65\n");
    fs::create_symlink("/dev/ttyS0", w.pfad / "modem");
    fs::create_symlink("modem", w.pfad / "modem2");  // a link to a link, relative

    const Konsolenwaechter k(w.pfad.string());
    const struct {
        std::string geraet;
        bool konsole;
    } faelle[] = {
        {"/dev/ttyS0", true},   {"/dev/ttyUSB1", true}, {"/dev/hvc0", true},     {"/dev/console", true},
        {(w.pfad / "modem").string(), true},            {(w.pfad / "modem2").string(), true},
        {"/dev/null", true},    {"/dev/ttyS1", false},  {"/dev/ttyS01", false},  {"/dev/ttyUSB0", false},
        {"/dev/ttyACM0", false}, {"/dev/ttyS3", false},  // after "--": init's, not the kernel's
        {"", false},
    };
    for (const auto& f : faelle) EXPECT_EQ(k.IstKonsole(f.geraet), f.konsole) << f.geraet;
}

TEST(Konsolenwaechter, OhneAngabenIstNichtsDieKonsole) {
    Wurzel w;  // neither sys/ nor proc/
    const Konsolenwaechter k(w.pfad.string());
    for (const char* g : {"/dev/ttyS0", "/dev/ttyS1", "/dev/null", "/dev/ttyUSB0"}) EXPECT_FALSE(k.IstKonsole(g)) << g;
    w.Datei("proc/cmdline", "console=\n");  // an empty console= names nothing
    EXPECT_FALSE(k.IstKonsole("/dev/ttyS0"));
    EXPECT_TRUE(k.IstKonsole("/dev/console"));
}

// The driver that reports carrier on every port, as a console port does.
struct ImmerTraeger : SerielleLeitung {
    std::vector<std::string>* geoeffnet;
    explicit ImmerTraeger(std::vector<std::string>* g) : geoeffnet(g) {}
    int Oeffnen(const std::string& geraet) override {
        geoeffnet->push_back(geraet);
        return 5;
    }
    int ModemLeitungen(int, int& bits) override {
        bits = TIOCM_CD | TIOCM_DSR;
        return 0;
    }
    void Schliessen(int) override {}
};

TEST(Konsolenwaechter, KonsolenportGibtKeinenTraegerUndEinenHinweisJeLauf) {
    Wurzel w;
    w.Datei("sys/class/tty/console/active", "ttyS0\n");
    w.Datei("proc/cmdline", "console=ttyS2,115200\n");
    Messzustand z;
    z.ModemPort = 0;
    std::vector<std::string> geoeffnet, hinweise;
    int64_t jetzt = 0;
    SerielleSonde sonde(z, [&](const std::string& t) { hinweise.push_back(t); },
                        std::make_unique<ImmerTraeger>(&geoeffnet), [&] { return jetzt; }, w.pfad.string());

    for (int i = 0; i < 50; ++i, jetzt += 195) EXPECT_EQ(sonde.ModemStatusLesen(), 0);
    EXPECT_TRUE(geoeffnet.empty());  // the console is not even opened
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_NE(hinweise[0].find("/dev/ttyS0"), std::string::npos) << hinweise[0];
    EXPECT_NE(hinweise[0].find("Konsole des Systems"), std::string::npos) << hinweise[0];
    for (const char* wahl : {"Modemport", "Gerät", "Netzwerkschnittstelle", "von Hand"})
        EXPECT_NE(hinweise[0].find(wahl), std::string::npos) << wahl;

    // Another port is read as before; back on a console port (COM3 through the command line)
    // there is no carrier again, and no second hint in the same run.
    z.ModemPort = 1;
    EXPECT_EQ(sonde.ModemStatusLesen(), 0xA0);
    z.ModemPort = 2;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(sonde.ModemStatusLesen(), 0);
    z.ModemPort = 0;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(sonde.ModemStatusLesen(), 0);
    EXPECT_EQ(geoeffnet, std::vector<std::string>{"/dev/ttyS1"});
    EXPECT_EQ(hinweise.size(), 1u);

    // An own device that is the console under another name is guarded the same way.
    z.ModemGeraet = "/dev/console";
    EXPECT_EQ(sonde.ModemStatusLesen(), 0);
    EXPECT_EQ(geoeffnet.size(), 1u);
    EXPECT_EQ(hinweise.size(), 1u);
}

// With an interface as the line, the console port is neither read nor spoken of.
TEST(Konsolenwaechter, NetzwerkschnittstelleStattKonsole) {
    Wurzel w;
    w.Datei("sys/class/tty/console/active", "ttyS0\n");
    Messzustand z;
    z.ModemPort = 0;
    z.Netzwerkschnittstelle = "kostrixnix0";  // no such interface: the line is off
    std::vector<std::string> geoeffnet, hinweise;
    Leitungssonde sonde(z, std::make_unique<SerielleSonde>(
                               z, [&](const std::string& t) { hinweise.push_back(t); },
                               std::make_unique<ImmerTraeger>(&geoeffnet), [] { return int64_t{0}; },
                               w.pfad.string()));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(sonde.ModemStatusLesen(), 0);
    EXPECT_TRUE(geoeffnet.empty());
    EXPECT_TRUE(hinweise.empty());
    z.Netzwerkschnittstelle.clear();  // the modem line again: now the console guard speaks
    EXPECT_EQ(sonde.ModemStatusLesen(), 0);
    EXPECT_EQ(hinweise.size(), 1u);
}

}  // namespace
