// SPDX-License-Identifier: GPL-3.0-or-later
// A second start of the real program under Xvfb with openbox and a session bus of the test's
// own: the running, minimised meter comes back to the front and the second start ends with 0.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/file.h>
#include <sys/prctl.h>

#include "core/Einzelinstanz.h"
#include "tests/hilfen/Programmordner.h"
#include "tests/hilfen/Prozess.h"
#include "tests/hilfen/Xvfb.h"

using namespace testprozess;

namespace {

std::string FensterSuchen(const std::string& anzeige, const std::string& muster) {
    for (int i = 0; i < 100; ++i) {
        const std::string id =
            Ausgabe("DISPLAY=" + anzeige + " xdotool search --name '" + muster + "' 2>/dev/null | head -n1");
        if (!id.empty()) return id;
        std::this_thread::sleep_for(100ms);
    }
    return "";
}

// "Iconic" or "Normal", as the window manager put it into WM_STATE.
std::string Fensterzustand(const std::string& anzeige, const std::string& id) {
    const std::string text = Ausgabe("DISPLAY=" + anzeige + " xprop -id " + id + " WM_STATE 2>/dev/null");
    if (text.find("Iconic") != std::string::npos) return "Iconic";
    if (text.find("Normal") != std::string::npos) return "Normal";
    return text;
}

bool ZustandAbwarten(const std::string& anzeige, const std::string& id, const std::string& zustand) {
    for (int i = 0; i < 100; ++i) {
        if (Fensterzustand(anzeige, id) == zustand) return true;
        std::this_thread::sleep_for(100ms);
    }
    return false;
}

class Vorholen : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* p : {"Xvfb", "openbox", "xdotool", "xprop", "dbus-daemon"})
            if (!Vorhanden(p)) GTEST_SKIP() << p << " fehlt";
        ASSERT_GT(x.pid, 0);
        ASSERT_FALSE(bus.adresse.empty());
        wm = std::make_unique<Prozess>(std::vector<std::string>{"openbox"}, Umgebung());
        // openbox leaves windows unmanaged that appear while it is still starting.
        for (int i = 0; i < 50 && Ausgabe("DISPLAY=" + x.anzeige + " xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null")
                                          .find("window id") == std::string::npos;
             ++i)
            std::this_thread::sleep_for(100ms);
    }

    std::vector<std::string> Umgebung() const {
        return {"DISPLAY=" + x.anzeige, bus.Umgebung(), "QT_QPA_PLATFORM=xcb", "XDG_DATA_HOME=" + ordner.pfad.string()};
    }

    EigenesX x;
    Sitzungsbus bus;
    Programmordner ordner{KOSTRIX_PROGRAMM};
    std::unique_ptr<Prozess> wm;
};

TEST_F(Vorholen, ZweiterStartHoltDenMinimiertenZaehlerZurueck) {
    Prozess erster({ordner.Programm()}, Umgebung(), (ordner.pfad / "erster.txt").string());
    const std::string id = FensterSuchen(x.anzeige, "^AOL-Kostrix   V ");
    ASSERT_FALSE(id.empty()) << "the main window did not appear";
    // Managed by the window manager (it sets WM_STATE) before the test iconifies it.
    ASSERT_TRUE(ZustandAbwarten(x.anzeige, id, "Normal"));
    std::this_thread::sleep_for(300ms);
    Ausgabe("DISPLAY=" + x.anzeige + " xdotool windowminimize " + id);
    ASSERT_TRUE(ZustandAbwarten(x.anzeige, id, "Iconic"));

    Prozess zweiter({ordner.Programm()}, Umgebung(), (ordner.pfad / "zweiter.txt").string());
    ASSERT_TRUE(zweiter.AbwartenBis(10s)) << "the second start kept running (a box?)";
    EXPECT_EQ(zweiter.Rueckgabe(), 0);
    EXPECT_TRUE(ZustandAbwarten(x.anzeige, id, "Normal")) << Fensterzustand(x.anzeige, id);
    EXPECT_TRUE(erster.Laeuft()) << "the first meter must go on metering";
}

// A meter that does not answer on this bus (here: a lock held by the test itself) leaves the
// second start with its box, which does not end the program by itself.
TEST_F(Vorholen, OhneErreichbarenZaehlerBleibtDieMeldung) {
    Einzelinstanz sperre;
    ASSERT_TRUE(sperre.Sperren(ordner.pfad.string()));
    Prozess zweiter({ordner.Programm()}, Umgebung(), (ordner.pfad / "zweiter.txt").string());
    EXPECT_FALSE(FensterSuchen(x.anzeige, "^AOL-Kostrix  V ").empty()) << "no box";
    EXPECT_TRUE(zweiter.Laeuft());
    EXPECT_TRUE(FensterSuchen(x.anzeige, "^AOL-Kostrix   V ").empty()) << "a second meter was started";
}

}  // namespace

namespace {

// The second start tells a simulation from a meter by the name of the lock's holder.
TEST(Sperrhalter, NenntDasProgrammDasDieDateienHaelt) {
    Programmordner ordner{KOSTRIX_PROGRAMM};
    EXPECT_EQ(SperrhalterName(ordner.pfad.string()), "");
    std::string selbst;
    std::ifstream comm("/proc/self/comm");
    std::getline(comm, selbst);
    {
        Einzelinstanz sperre;
        ASSERT_TRUE(sperre.Sperren(ordner.pfad.string()));
        EXPECT_EQ(SperrhalterName(ordner.pfad.string()), selbst);
        EXPECT_EQ(SperrhalterName((ordner.pfad / "..").string()), "");
    }
    EXPECT_EQ(SperrhalterName(ordner.pfad.string()), "");
    EXPECT_EQ(SperrhalterName((ordner.pfad / "fehlt").string()), "");
}

// Another process under the simulator's name holds the files.
TEST(Sperrhalter, ErkenntDieSimulationInEinemAnderenProzess) {
    Programmordner ordner{KOSTRIX_PROGRAMM};
    int rohr[2];
    ASSERT_EQ(pipe(rohr), 0);
    const pid_t kind = fork();
    if (kind == 0) {
        prctl(PR_SET_NAME, "kostrix-sim");
        Einzelinstanz sperre;
        sperre.Sperren(ordner.pfad.string());
        (void)!write(rohr[1], "x", 1);
        pause();
        _exit(0);
    }
    char c;
    ASSERT_EQ(read(rohr[0], &c, 1), 1);
    EXPECT_EQ(SperrhalterName(ordner.pfad.string()), "kostrix-sim");
    kill(kind, SIGKILL);
    waitpid(kind, nullptr, 0);
    close(rohr[0]);
    close(rohr[1]);
    EXPECT_EQ(SperrhalterName(ordner.pfad.string()), "");
}

}  // namespace
