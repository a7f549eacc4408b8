// SPDX-License-Identifier: GPL-3.0-or-later
// A network interface as the connection line, on real interfaces: a veth pair (this kernel has
// no dummy module) in a network namespace of the test's own, made as root. Once the probe alone
// and with the real engine and storage in this process, once the whole program started under
// `unshare --net`. Skipped, with the reason, where no namespace or no veth pair can be made.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/hilfen/AnsichtZustand.h"
#include "tests/hilfen/Warten.h"
#include "hooks/Leitungssonde.h"
#include "core/Logbuchzeilen.h"
#include "core/Messwerk.h"
#include "hooks/NetzwerkSonde.h"
#include "core/Profil.h"
#include "core/Speicher.h"
#include "core/SystemUhr.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool Befehl(const std::string& befehl) { return std::system((befehl + " >/dev/null 2>&1").c_str()) == 0; }

// Why no namespace with a veth pair can be made here, or "" when one can.
std::string Hindernis() {
    if (geteuid() != 0) return "nur als root: ein eigener Netz-Namensraum braucht CAP_SYS_ADMIN";
    if (!Befehl("command -v unshare") || !Befehl("command -v ip")) return "unshare oder ip fehlt";
    if (!Befehl("unshare --net true")) return "unshare --net geht hier nicht";
    if (!Befehl("unshare --net ip link add v0 type veth peer name v1")) return "kein veth-Paar möglich";
    return "";
}

bool Warten(const std::function<bool()>& bedingung, std::chrono::milliseconds frist = kFrist) {
    return WartenBis(bedingung, frist);
}

// Until the probe has asked the kernel again, after the announcement of a change just made.
bool NachgefragtAbwarten(NetzwerkSonde& sonde) {
    const uint64_t vorher = sonde.Abfragen();
    return Warten([&] { return sonde.ModemStatusLesen(), sonde.Abfragen() > vorher; });
}

// Until the kernel's announcements have stopped: the probe has asked nothing new for 300 ms
// (the kernel announces a carrier change a little after the change of the flags).
bool AnkuendigungenVorbei(NetzwerkSonde& sonde) {
    uint64_t stand = sonde.Abfragen();
    auto seit = std::chrono::steady_clock::now();
    return Warten([&] {
        sonde.ModemStatusLesen();
        if (sonde.Abfragen() != stand) stand = sonde.Abfragen(), seit = std::chrono::steady_clock::now();
        return std::chrono::steady_clock::now() - seit >= 300ms;
    });
}

// This thread in a network namespace of its own for the test's span; the commands it starts
// (ip) inherit it, and the sockets it opens belong to it.
class EigenerNamensraum {
public:
    EigenerNamensraum() {
        alt_ = ::open("/proc/self/ns/net", O_RDONLY | O_CLOEXEC);
        bereit = alt_ >= 0 && ::unshare(CLONE_NEWNET) == 0;
    }
    ~EigenerNamensraum() {
        if (alt_ >= 0) {
            ::setns(alt_, CLONE_NEWNET);
            ::close(alt_);
        }
    }
    bool bereit = false;

private:
    int alt_ = -1;
};

struct OhneAnsicht : AnsichtZustand {};
struct Draussen : FreibereichSonde {
    bool ImFreienBereich() override { return false; }
};
struct Still : Signalgeber {
    void Piep() override {}
};

void TarifSetzen(Messzustand& z) {
    z.TarifWerktags.fill(90);
    z.TarifFeiertag.fill(90);
    z.TarifSonder.fill(90);
    z.trenner = {".", ":"};
}

int Sekunden(const std::string& hhmmss) {
    if (hhmmss.size() != 8) return -1;
    return std::stoi(hhmmss.substr(0, 2)) * 3600 + std::stoi(hhmmss.substr(3, 2)) * 60 + std::stoi(hhmmss.substr(6, 2));
}

// Which names the kernel can hold: at most 15 bytes (bytes, not characters), no "/", no blank
// and no control character; the empty name is none and no fault.
TEST(Netzleitung, NamenDieDerKernFasst) {
    const struct {
        const char* name;
        const char* fehler;
    } faelle[] = {
        {"", ""},
        {"ppp0", ""},
        {"eth0:1", ""},
        {"abcdefghijklmno", ""},                                      // 15 bytes
        {"w\xC3\xA4lan0", ""},                                          // UTF-8, 7 bytes
        {"abcdefghijklmnop", "ist 16 Byte lang, der Kern fasst höchstens 15"},
        {"\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4", "ist 16 Byte lang, der Kern fasst höchstens 15"},  // 8 characters
        {"a/b", "enthält \"/\""},
        {"eth\t0", "enthält ein Steuerzeichen"},
        {"eth\x7F", "enthält ein Steuerzeichen"},
        {"eth 0", "enthält ein Leerzeichen"},
        {"..", "ist kein Name"},
    };
    for (const auto& f : faelle) EXPECT_EQ(SchnittstellennameFehler(f.name), f.fehler) << f.name;
}

// Such a name goes to no system call: the line stays off, and it is told once on standard
// error, however many ticks ask; another such name is told anew.
TEST(Netzleitung, UnmoeglicherNameWirdEinmalGenanntUndNieGefragt) {
    Messzustand z;
    NetzwerkSonde sonde(z);
    z.Netzwerkschnittstelle = "a/b";
    testing::internal::CaptureStderr();
    for (int takt = 0; takt < 5; ++takt) EXPECT_EQ(sonde.ModemStatusLesen(), 0);
    z.Netzwerkschnittstelle = "abcdefghijklmnop";
    for (int takt = 0; takt < 5; ++takt) EXPECT_EQ(sonde.ModemStatusLesen(), 0);
    const std::string meldungen = testing::internal::GetCapturedStderr();
    EXPECT_EQ(meldungen,
              "aol-kostrix: Die Netzwerkschnittstelle \"a/b\" enthält \"/\"; sie wird nicht gefragt.\n"
              "aol-kostrix: Die Netzwerkschnittstelle \"abcdefghijklmnop\" ist 16 Byte lang, der Kern fasst "
              "höchstens 15; sie wird nicht gefragt.\n");
    EXPECT_EQ(sonde.Abfragen(), 0u);
    z.Netzwerkschnittstelle = "lo";
    sonde.ModemStatusLesen();
    EXPECT_EQ(sonde.Abfragen(), 1u);
}

TEST(Netzleitung, SondeFolgtDerSchnittstelle) {
    if (const std::string h = Hindernis(); !h.empty()) GTEST_SKIP() << h;
    EigenerNamensraum ns;
    ASSERT_TRUE(ns.bereit);
    Messzustand z;
    NetzwerkSonde sonde(z);

    // The loopback of a fresh namespace is down; up, it is up and running.
    z.Netzwerkschnittstelle = "lo";
    EXPECT_EQ(sonde.ModemStatusLesen(), 0);
    ASSERT_TRUE(Befehl("ip link set lo up"));
    EXPECT_TRUE(Warten([&] { return sonde.ModemStatusLesen() == 0x80; }));

    z.Netzwerkschnittstelle = "v0";
    EXPECT_EQ(sonde.ModemStatusLesen(), 0);  // not there yet
    auto ist = [&](uint8_t status) { return Warten([&] { return sonde.ModemStatusLesen() == status; }); };
    ASSERT_TRUE(Befehl("ip link add v0 type veth peer name v1"));
    EXPECT_TRUE(ist(0));  // there, down
    ASSERT_TRUE(Befehl("ip link set v0 up"));
    EXPECT_TRUE(NachgefragtAbwarten(sonde));
    EXPECT_EQ(sonde.ModemStatusLesen(), 0);  // up, but no carrier
    ASSERT_TRUE(Befehl("ip link set v1 up"));
    EXPECT_TRUE(ist(0x80));

    // While nothing changes, the ticks answer without asking the kernel.
    ASSERT_TRUE(AnkuendigungenVorbei(sonde));
    sonde.ModemStatusLesen();
    const uint64_t abfragen = sonde.Abfragen();
    for (int i = 0; i < 100; ++i) EXPECT_EQ(sonde.ModemStatusLesen(), 0x80);
    EXPECT_EQ(sonde.Abfragen(), abfragen);

    ASSERT_TRUE(Befehl("ip link set v1 down"));  // the far end goes: carrier lost
    EXPECT_TRUE(ist(0));
    EXPECT_GT(sonde.Abfragen(), abfragen);
    ASSERT_TRUE(Befehl("ip link set v1 up"));
    EXPECT_TRUE(ist(0x80));
    ASSERT_TRUE(Befehl("ip link set v0 down"));
    EXPECT_TRUE(ist(0));
    ASSERT_TRUE(Befehl("ip link set v0 up"));
    EXPECT_TRUE(ist(0x80));
    ASSERT_TRUE(Befehl("ip link del v0"));
    EXPECT_TRUE(ist(0));  // vanished
    EXPECT_TRUE(AnkuendigungenVorbei(sonde));
    EXPECT_EQ(sonde.ModemStatusLesen(), 0);
    z.Netzwerkschnittstelle = "lo";  // another interface is asked at once
    EXPECT_EQ(sonde.ModemStatusLesen(), 0x80);
    z.Netzwerkschnittstelle = "ein-viel-zu-langer-name";
    EXPECT_EQ(sonde.ModemStatusLesen(), 0);

    // A tun device without a program behind it is up but has no carrier: no line.
    if (Befehl("ip tuntap add dev t0 mode tun")) {
        z.Netzwerkschnittstelle = "t0";
        ASSERT_TRUE(Befehl("ip link set t0 up"));
        EXPECT_TRUE(NachgefragtAbwarten(sonde));
        EXPECT_EQ(sonde.ModemStatusLesen(), 0);
        EXPECT_EQ(Netzwerkschnittstellen(), (std::vector<std::string>{"lo", "t0"}));
        ASSERT_TRUE(Befehl("ip link del t0"));
    }
    EXPECT_EQ(Netzwerkschnittstellen(), std::vector<std::string>{"lo"});
}

// The engine and the storage on the files of a directory, the line through the real hook: the
// connection starts when the interface comes up and ends when it goes, with an entry as long.
TEST(Netzleitung, VerbindungMitMesswerkUndLogbuch) {
    if (const std::string h = Hindernis(); !h.empty()) GTEST_SKIP() << h;
    EigenerNamensraum ns;
    ASSERT_TRUE(ns.bereit);
    const fs::path dir = fs::temp_directory_path() / ("kostrix-netz-" + std::to_string(getpid()));
    fs::create_directories(dir);

    Messzustand z;
    z.IniPfad = (dir / "TARIMET.INI").string();
    z.LogPfad = (dir / "TARIMET.LOG").string();
    TarifSetzen(z);
    z.ModemPort = 0;  // COM1: on many machines the console, never read while an interface is the line
    z.Netzwerkschnittstelle = "v0";
    SystemUhr uhr;
    Dateispeicher speicher(z, uhr);
    OhneAnsicht ansicht;
    Draussen frei;
    Still signal;
    std::vector<std::string> hinweise;
    Leitungssonde leitung(z, [&](const std::string& t) { hinweise.push_back(t); });
    Messwerk werk(z, uhr, ansicht, leitung, frei, signal, speicher);

    // The meter ticks on its own thread as the timer would; the test changes the interface.
    std::atomic<bool> laeuft{true};
    std::atomic<int> takte{0};
    std::thread takt([&] {
        while (laeuft) {
            werk.SekundenTimerTimer();
            ++takte;
            std::this_thread::sleep_for(195ms);  // the timer's pace
        }
    });
    auto eintrag = [&](int n) {
        return Profil::Laden(z.IniPfad).TextLesen("LOGBUCH", n < 10 ? "000" + std::to_string(n) : std::to_string(n), "");
    };

    ASSERT_TRUE(Befehl("ip link add v0 type veth peer name v1"));
    ASSERT_TRUE(Befehl("ip link set v0 up"));
    const int vorher = takte;  // the meter has looked a few times since
    ASSERT_TRUE(Warten([&] { return takte >= vorher + 3; }));
    EXPECT_EQ(eintrag(1), "");  // up without carrier: no connection
    ASSERT_TRUE(Befehl("ip link set v1 up"));
    ASSERT_TRUE(Warten([&] { return eintrag(1).find("Abbruch") != std::string::npos; }));
    const auto beginn = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(3000ms);  // the connection's length
    ASSERT_TRUE(Befehl("ip link set v1 down"));
    ASSERT_TRUE(Warten([&] { return !eintrag(1).empty() && eintrag(1).find("Abbruch") == std::string::npos; }));
    const double erste = std::chrono::duration<double>(std::chrono::steady_clock::now() - beginn).count();

    // Up again, then the pair is deleted (a ppp0 that ends): a second connection, ended by it.
    ASSERT_TRUE(Befehl("ip link set v1 up"));
    ASSERT_TRUE(Warten([&] { return eintrag(2).find("Abbruch") != std::string::npos; }));
    const auto beginn2 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(2500ms);  // the connection's length
    ASSERT_TRUE(Befehl("ip link del v0"));
    ASSERT_TRUE(Warten([&] { return !eintrag(2).empty() && eintrag(2).find("Abbruch") == std::string::npos; }));
    const double zweite = std::chrono::duration<double>(std::chrono::steady_clock::now() - beginn2).count();
    laeuft = false;
    takt.join();

    const AllgemeineZeile e1 = AllgemeineZeileLesen(eintrag(1)), e2 = AllgemeineZeileLesen(eintrag(2));
    EXPECT_NEAR(Sekunden(e1.Dauer), erste, 1.5) << eintrag(1);
    EXPECT_NEAR(Sekunden(e2.Dauer), zweite, 1.5) << eintrag(2);
    EXPECT_GE(Sekunden(e1.Dauer), 3);
    EXPECT_EQ(e1.Einheiten, "000001");
    EXPECT_EQ(e1.Telefonkosten, "0000,12");
    EXPECT_EQ(Profil::Laden(z.IniPfad).ZahlLesen("PROGRAMM", "LogbuchIndex", -1), 2);
    EXPECT_FALSE(z.IstOnline);

    // The manual switch works as before: the interface (gone by now) is not asked.
    z.ManuellOnline = true;
    ansicht.labelOnline = Farbe::clFuchsia;
    for (int i = 0; i < 13; ++i, std::this_thread::sleep_for(195ms)) werk.SekundenTimerTimer();  // 2.5 s of ticks
    EXPECT_TRUE(z.IstOnline);
    ansicht.labelOnline = Farbe::clGray;
    werk.SekundenTimerTimer();
    EXPECT_FALSE(z.IstOnline);
    const int dritte = Sekunden(AllgemeineZeileLesen(eintrag(3)).Dauer);
    EXPECT_GE(dritte, 2) << eintrag(3);
    EXPECT_LE(dritte, 3) << eintrag(3);
    EXPECT_TRUE(hinweise.empty());  // the serial port was never asked, not even the console
    fs::remove_all(dir);
}

#ifdef KOSTRIX_PROGRAMM
// The whole program, started as a user would but in a network namespace of its own, with v0 as
// the line in its TARIMET.INI; the pair is made and changed from outside through nsenter.
TEST(Netzleitung, ProgrammMisstDieVerbindungDerSchnittstelle) {
    if (const std::string h = Hindernis(); !h.empty()) GTEST_SKIP() << h;
    if (!Befehl("command -v nsenter")) GTEST_SKIP() << "nsenter fehlt";
    const fs::path dir = fs::temp_directory_path() / ("kostrix-netzprogramm-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path programm = dir / "aol-kostrix";
    fs::copy_file(KOSTRIX_PROGRAMM, programm);
    const std::string ini = (dir / "TARIMET.INI").string();
    {
        std::ofstream aus(ini);
        aus << "[PROGRAMM]\r\nManuellOnline=0\r\nModemPort=0\r\nNetzwerkschnittstelle=v0\r\n"
            << "[ALLGEMEIN]\r\nOnlineAbrechnung=0\r\n";
        for (const char* sektion : {"TARIF_WERKTAGS", "TARIF_FEIERTAG", "TARIF_SONDER"}) {
            aus << "[" << sektion << "]\r\n";
            for (int h = 0; h < 24; ++h) aus << (h < 10 ? "0" : "") << h << "=90\r\n";
        }
    }

    std::vector<std::string> umgebung;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("DISPLAY=", 0) != 0 && std::string(*e).rfind("QT_QPA_PLATFORM=", 0) != 0)
            umgebung.emplace_back(*e);
    umgebung.emplace_back("QT_QPA_PLATFORM=offscreen");
    std::vector<char*> u;
    for (auto& s : umgebung) u.push_back(s.data());
    u.push_back(nullptr);
    std::vector<std::string> argv{"unshare", "--net", "--", programm.string()};
    std::vector<char*> a;
    for (auto& s : argv) a.push_back(s.data());
    a.push_back(nullptr);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawnp(&pid, "unshare", nullptr, nullptr, a.data(), u.data()), 0);
    // unshare execs the program in its own process: its namespace is the program's.
    const std::string netz = "nsenter --net=/proc/" + std::to_string(pid) + "/ns/net ";
    ASSERT_TRUE(Warten([&] { return fs::read_symlink("/proc/" + std::to_string(pid) + "/exe").filename() == "aol-kostrix"; }));
    ASSERT_TRUE(Warten([&] { return ProgrammBereit(pid); })) << "the program did not come up";

    auto eintrag = [&](const char* n) { return Profil::Laden(ini).TextLesen("LOGBUCH", n, ""); };
    ASSERT_TRUE(Befehl(netz + "ip link add v0 type veth peer name v1"));
    ASSERT_TRUE(Befehl(netz + "ip link set v0 up"));
    ASSERT_TRUE(Befehl(netz + "ip link set v1 up"));
    ASSERT_TRUE(Warten([&] { return eintrag("0001").find("Abbruch") != std::string::npos; }));
    const auto beginn = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(3s);  // the connection's length
    ASSERT_TRUE(Befehl(netz + "ip link set v1 down"));
    ASSERT_TRUE(Warten([&] { return !eintrag("0001").empty() && eintrag("0001").find("Abbruch") == std::string::npos; }));
    const double dauer = std::chrono::duration<double>(std::chrono::steady_clock::now() - beginn).count();
    ASSERT_TRUE(Befehl(netz + "ip link set v1 up"));
    ASSERT_TRUE(Warten([&] { return eintrag("0002").find("Abbruch") != std::string::npos; }));
    std::this_thread::sleep_for(2500ms);  // the connection's length
    ASSERT_TRUE(Befehl(netz + "ip link del v0"));
    ASSERT_TRUE(Warten([&] { return !eintrag("0002").empty() && eintrag("0002").find("Abbruch") == std::string::npos; }));

    kill(pid, SIGTERM);  // ends as closing the window does, with its saves
    int status = 0;
    ASSERT_TRUE(Warten([&] { return waitpid(pid, &status, WNOHANG) == pid; }, 10s));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;

    std::printf("Logbuch 0001: %s (gemessen %.1f s)\nLogbuch 0002: %s\n", eintrag("0001").c_str(), dauer,
                eintrag("0002").c_str());
    const AllgemeineZeile e1 = AllgemeineZeileLesen(eintrag("0001")), e2 = AllgemeineZeileLesen(eintrag("0002"));
    EXPECT_NEAR(Sekunden(e1.Dauer), dauer, 1.5) << eintrag("0001");
    EXPECT_GE(Sekunden(e2.Dauer), 2) << eintrag("0002");
    EXPECT_LE(Sekunden(e2.Dauer), 5) << eintrag("0002");
    EXPECT_EQ(e1.Einheiten, "000001");
    EXPECT_EQ(Profil::Laden(ini).ZahlLesen("PROGRAMM", "LogbuchIndex", -1), 2);
    EXPECT_EQ(Profil::Laden(ini).TextLesen("PROGRAMM", "Netzwerkschnittstelle", ""), "v0");
    fs::remove_all(dir);
}
#endif

}  // namespace

namespace {

// The netlink socket this thread's namespace holds open in this process (the probe's), or -1.
int NetlinkSocketDesProzesses() {
    std::ifstream liste("/proc/thread-self/net/netlink");
    std::string zeile;
    std::getline(liste, zeile);  // the titles; the inode is the last column
    std::vector<std::string> inodes;
    while (std::getline(liste, zeile)) {
        std::istringstream felder(zeile);
        std::string feld, inode;
        while (felder >> feld) inode = feld;
        inodes.push_back(inode);
    }
    for (const auto& eintrag : fs::directory_iterator("/proc/self/fd")) {
        std::error_code fehler;
        const std::string ziel = fs::read_symlink(eintrag.path(), fehler).string();
        for (const std::string& inode : inodes)
            if (!fehler && ziel == "socket:[" + inode + "]") return std::stoi(eintrag.path().filename().string());
    }
    return -1;
}

}  // namespace

// The watcher thread ends when its socket fails (here: put in the place of the netlink socket,
// a socket whose other end is shut down). It must neither spin on the failing socket nor leave
// the probe answering from its last reply: from then on every question goes to the kernel.
TEST(Netzleitung, SondeOhneLauscherFragtJedesMal) {
    if (const std::string h = Hindernis(); !h.empty()) GTEST_SKIP() << h;
    EigenerNamensraum ns;
    ASSERT_TRUE(ns.bereit);
    Messzustand z;
    NetzwerkSonde sonde(z);
    std::atomic<int> gemeldet{0};
    sonde.BeiAenderung([&] { ++gemeldet; });
    ASSERT_TRUE(Befehl("ip link add v0 type veth peer name v1"));
    ASSERT_TRUE(Befehl("ip link set v0 up") && Befehl("ip link set v1 up"));
    z.Netzwerkschnittstelle = "v0";
    ASSERT_TRUE(Warten([&] { return sonde.ModemStatusLesen() == 0x80; }));
    ASSERT_FALSE(sonde.AendertSichUnangekuendigt());

    const int netlink = NetlinkSocketDesProzesses();
    ASSERT_GE(netlink, 0);
    int paar[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, paar), 0);
    ASSERT_EQ(::shutdown(paar[1], SHUT_RDWR), 0);
    ASSERT_EQ(::dup3(paar[0], netlink, O_CLOEXEC), netlink);
    ::close(paar[0]);
    // The thread waits on the old socket until its next announcement; then it reads the new one.
    ASSERT_TRUE(Befehl("ip link set lo up"));
    EXPECT_TRUE(Warten([&] { return sonde.AendertSichUnangekuendigt(); }));
    std::this_thread::sleep_for(100ms);
    const int nachDemEnde = gemeldet.load();
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(gemeldet.load(), nachDemEnde);  // nothing spins

    // No announcement comes any more, and every question goes to the kernel.
    auto ist = [&](uint8_t status) { return Warten([&] { return sonde.ModemStatusLesen() == status; }); };
    EXPECT_TRUE(ist(0x80));
    ASSERT_TRUE(Befehl("ip link set v1 down"));
    EXPECT_TRUE(ist(0));
    ASSERT_TRUE(Befehl("ip link set v1 up"));
    EXPECT_TRUE(ist(0x80));
    const uint64_t abfragen = sonde.Abfragen();
    for (int i = 0; i < 10; ++i) sonde.ModemStatusLesen();
    EXPECT_EQ(sonde.Abfragen(), abfragen + 10);
    ::close(paar[1]);
}
