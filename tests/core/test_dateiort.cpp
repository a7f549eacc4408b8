// SPDX-License-Identifier: GPL-3.0-or-later
// Where the meter keeps TARIMET.INI and TARIMET.LOG, and where it asks the desktop to start it
// at login.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "core/Dateiort.h"
#include "core/Autostart.h"
#include "core/Speicher.h"

namespace fs = std::filesystem;

namespace {

// Sets an environment variable for the life of the object.
class Umgebung {
public:
    Umgebung(const char* name, const std::optional<std::string>& wert) : name_(name) {
        if (const char* alt = std::getenv(name)) alt_ = alt;
        if (wert) ::setenv(name, wert->c_str(), 1);
        else ::unsetenv(name);
    }
    ~Umgebung() {
        if (alt_) ::setenv(name_, alt_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> alt_;
};

class Testordner {
public:
    Testordner() {
        char muster[] = "/tmp/kostrix-ablageort-XXXXXX";
        pfad_ = ::mkdtemp(muster);
    }
    ~Testordner() { fs::remove_all(pfad_); }
    std::string operator/(const std::string& name) const { return pfad_ + "/" + name; }
    const std::string& Pfad() const { return pfad_; }

private:
    std::string pfad_;
};

std::string Inhalt(const std::string& pfad) {
    std::ifstream ein(pfad, std::ios::binary);
    std::ostringstream s;
    s << ein.rdbuf();
    return s.str();
}

TEST(DateiortWaehlen, Regeln) {
    struct Fall {
        const char* befehlszeile;
        const char* programm;
        bool ini;
        const char* xdg;
        const char* heim;
        const char* erwartet;
    };
    const Fall faelle[] = {
        // --verzeichnis wins over a portable folder and over the data folder.
        {"/daten/kostrix", "/opt/kostrix/", true, "/x", "/home/anna", "/daten/kostrix/"},
        {"/daten/kostrix//", "/usr/bin/", false, "", "/home/anna", "/daten/kostrix/"},
        {"/", "/usr/bin/", false, "", "/home/anna", "/"},
        // The program's folder holds TARIMET.INI: a portable install keeps its files there.
        {"", "/media/stick/kostrix/", true, "/x", "/home/anna", "/media/stick/kostrix/"},
        {"", "/media/stick/kostrix", true, "", "/home/anna", "/media/stick/kostrix/"},
        // Otherwise the user's data folder, also when the program's folder could be written.
        {"", "/home/anna/.local/bin/", false, "", "/home/anna", "/home/anna/.local/share/aol-kostrix/"},
        {"", "/usr/bin/", false, "/home/anna/daten", "/home/anna", "/home/anna/daten/aol-kostrix/"},
        {"", "/usr/bin/", false, "/home/anna/daten/", "/home/anna/", "/home/anna/daten/aol-kostrix/"},
        // A relative XDG_DATA_HOME does not count.
        {"", "/usr/bin/", false, "daten", "/home/anna", "/home/anna/.local/share/aol-kostrix/"},
        {"", "/usr/bin/", false, "", "/", "/.local/share/aol-kostrix/"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(DateiortWaehlen(f.befehlszeile, f.programm, f.ini, f.xdg, f.heim), f.erwartet)
            << f.befehlszeile << " | " << f.programm << " | " << f.ini << " | " << f.xdg;
}

TEST(DateiVerzeichnis, DatenordnerBeimErstenStartAngelegt) {
    Testordner t;
    fs::create_directory(t / "programm");
    Umgebung xdg("XDG_DATA_HOME", t / "daten"), home("HOME", t / "heim");

    // The program's folder is writable but holds no TARIMET.INI: the files go to the data folder.
    EXPECT_EQ(DateiortBestimmen(t / "programm"), t / "daten/aol-kostrix/");
    EXPECT_FALSE(fs::exists(t / "daten"));  // only looked for
    EXPECT_EQ(DateiVerzeichnis(t / "programm"), t / "daten/aol-kostrix/");
    EXPECT_TRUE(fs::is_directory(t / "daten/aol-kostrix"));
    struct stat st {};
    ASSERT_EQ(::stat((t / "daten/aol-kostrix").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(fs::is_empty(t / "programm"));

    // Without XDG_DATA_HOME: ~/.local/share.
    {
        Umgebung ohne("XDG_DATA_HOME", std::nullopt);
        EXPECT_EQ(DateiVerzeichnis(t / "programm"), t / "heim/.local/share/aol-kostrix/");
        EXPECT_TRUE(fs::is_directory(t / "heim/.local/share/aol-kostrix"));
    }

    // A TARIMET.INI beside the program makes it portable; nothing more is created.
    std::ofstream(t / "programm/TARIMET.INI") << "[PROGRAMM]\r\n";
    fs::remove_all(t / "daten");
    EXPECT_EQ(DateiVerzeichnis(t / "programm"), t / "programm/");
    EXPECT_FALSE(fs::exists(t / "daten"));

    // --verzeichnis wins, and is not created by the rule.
    fs::create_directory(t / "anders");
    EXPECT_EQ(DateiVerzeichnis(t / "programm", t / "anders"), t / "anders/");
    EXPECT_FALSE(fs::exists(t / "daten"));
}

TEST(Autostart, EintragNenntProgrammUndVerzeichnis) {
    EXPECT_EQ(AutostartEintrag("/usr/bin/aol-kostrix", ""),
              "[Desktop Entry]\nType=Application\nName=AOL-Kostrix\n"
              "Comment=Gebührenzähler für Wählverbindungen zu AOL\nExec=/usr/bin/aol-kostrix\n"
              "Icon=aol-kostrix\nTerminal=false\nX-GNOME-Autostart-enabled=true\n");
    struct Fall {
        const char* programm;
        const char* verzeichnis;
        const char* exec;
    };
    const Fall faelle[] = {
        {"/usr/bin/aol-kostrix", "/home/anna/kostrix", "Exec=/usr/bin/aol-kostrix --verzeichnis /home/anna/kostrix\n"},
        // Blanks and reserved characters are quoted, and the quoting escaped as a desktop
        // entry's string; "%" is doubled so that it is not read as a field code.
        {"/home/anna/Mein Zähler/aol-kostrix", "", "Exec=\"/home/anna/Mein Zähler/aol-kostrix\"\n"},
        {"/opt/a$b/aol-kostrix", "/d/100%", "Exec=\"/opt/a\\\\$b/aol-kostrix\" --verzeichnis /d/100%%\n"},
    };
    for (const Fall& f : faelle) EXPECT_NE(AutostartEintrag(f.programm, f.verzeichnis).find(f.exec), std::string::npos) << f.exec;
}

TEST(Autostart, SchreibenUndEntfernen) {
    Testordner t;
    fs::create_directory(t / "bin");
    Umgebung konfig("XDG_CONFIG_HOME", t / "konfig"), daten("XDG_DATA_HOME", t / "daten"), home("HOME", t / "heim");
    EXPECT_EQ(AutostartDatei(), t / "konfig/autostart/aol-kostrix.desktop");
    EXPECT_FALSE(AutostartAn());

    // The files in the usual place: a plain start finds them, the entry names no folder.
    AutostartSetzen(true, t / "bin/aol-kostrix", t / "daten/aol-kostrix/");
    EXPECT_TRUE(AutostartAn());
    EXPECT_EQ(Inhalt(AutostartDatei()), AutostartEintrag(t / "bin/aol-kostrix", ""));
    EXPECT_FALSE(fs::exists(AutostartDatei() + ".neu"));

    // The files in a folder of its own (--verzeichnis): the entry starts the meter on them.
    AutostartSetzen(true, t / "bin/aol-kostrix", t / "anders/");
    EXPECT_EQ(Inhalt(AutostartDatei()), AutostartEintrag(t / "bin/aol-kostrix", t / "anders"));

    AutostartSetzen(false, t / "bin/aol-kostrix", t / "anders/");
    EXPECT_FALSE(AutostartAn());
    EXPECT_TRUE(fs::is_directory(t / "konfig/autostart"));
    AutostartSetzen(false, t / "bin/aol-kostrix", t / "anders/");  // gone already: no fault

    {
        Umgebung ohne("XDG_CONFIG_HOME", "relativ");
        EXPECT_EQ(AutostartDatei(), t / "heim/.config/autostart/aol-kostrix.desktop");
    }

    // A folder that cannot be written: the fault names the entry.
    if (::geteuid() != 0) {
        fs::permissions(t / "konfig/autostart", fs::perms::owner_read | fs::perms::owner_exec);
        try {
            AutostartSetzen(true, t / "bin/aol-kostrix", t / "anders/");
            ADD_FAILURE() << "kein SchreibFehler";
        } catch (const SchreibFehler& e) {
            EXPECT_EQ(std::string(e.what()), "Kann nicht nach " + AutostartDatei() + " schreiben\n" + SystemGrund(EACCES));
        }
        fs::permissions(t / "konfig/autostart", fs::perms::owner_all);
    }
    // A directory in the entry's place cannot be removed as the entry.
    fs::create_directories(AutostartDatei() + "/x");
    EXPECT_THROW(AutostartSetzen(false, t / "bin/aol-kostrix", t / "anders/"), SchreibFehler);
}

// Links planted beside the entry are never followed: the temporary file is created anew, and
// the entry replaced by a rename in its folder.
TEST(Autostart, GepflanzteVerknuepfungenWerdenNichtBeschrieben) {
    Testordner t;
    Umgebung konfig("XDG_CONFIG_HOME", t / "konfig"), daten("XDG_DATA_HOME", t / "daten");
    fs::create_directories(t / "konfig/autostart");
    std::ofstream(t / "opfer") << "fremd";
    const std::string entry = AutostartDatei();
    fs::create_symlink(t / "opfer", entry + ".neu");
    const std::string name = ".aol-kostrix.desktop." + std::to_string(::getpid()) + ".";
    for (int n = 0; n < 20; ++n) fs::create_symlink(t / "opfer", t / ("konfig/autostart/" + name + std::to_string(n) + ".tmp"));

    AutostartSetzen(true, t / "bin/aol-kostrix", t / "daten/aol-kostrix/");
    EXPECT_TRUE(AutostartAn());
    EXPECT_EQ(Inhalt(entry), AutostartEintrag(t / "bin/aol-kostrix", ""));
    EXPECT_FALSE(fs::is_symlink(entry));
    EXPECT_EQ(fs::status(entry).permissions(), fs::perms(0600));
    EXPECT_EQ(Inhalt(t / "opfer"), "fremd");
}

// What stands in the entry's place but is not the meter's own entry leaves the box unticked,
// and is neither overwritten nor removed; the refusal names why.
TEST(Autostart, FremdesAmPlatzDesEintragsBleibt) {
    const struct {
        const char* fall;
        const char* grund;  // after the entry's path
    } faelle[] = {
        {"Verknuepfung", " ist eine symbolische Verknüpfung."},
        {"Verknuepfung ins Leere", " ist eine symbolische Verknüpfung."},
        {"fremder Eintrag", " ist nicht der Eintrag von AOL-Kostrix."},
        {"Ordner", " ist keine gewöhnliche Datei, sondern ein Verzeichnis."},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        Testordner t;
        Umgebung konfig("XDG_CONFIG_HOME", t / "konfig"), daten("XDG_DATA_HOME", t / "daten");
        fs::create_directories(t / "konfig/autostart");
        const std::string entry = AutostartDatei();
        const std::string fremd = "[Desktop Entry]\nType=Application\nName=Anderes\nExec=anderes\n";
        const std::string fall = f.fall;
        // An entry of the meter's own elsewhere, as a user may link one in.
        std::ofstream(t / "opfer") << AutostartEintrag("/usr/bin/aol-kostrix", "");
        if (fall == "Verknuepfung") fs::create_symlink(t / "opfer", entry);
        if (fall == "Verknuepfung ins Leere") fs::create_symlink(t / "fehlt", entry);
        if (fall == "fremder Eintrag") std::ofstream(entry) << fremd;
        if (fall == "Ordner") fs::create_directory(entry);

        EXPECT_FALSE(AutostartAn());
        for (const bool an : {true, false}) {
            try {
                AutostartSetzen(an, t / "bin/aol-kostrix", t / "daten/aol-kostrix/");
                ADD_FAILURE() << "kein SchreibFehler " << an;
            } catch (const SchreibFehler& e) {
                EXPECT_EQ(std::string(e.what()), "Kann nicht nach " + entry + " schreiben\n" + entry + f.grund);
            }
        }
        EXPECT_EQ(Inhalt(t / "opfer"), AutostartEintrag("/usr/bin/aol-kostrix", ""));
        EXPECT_FALSE(fs::exists(t / "fehlt"));
        if (fall.starts_with("Verknuepfung")) {
            EXPECT_TRUE(fs::is_symlink(entry));
        }
        if (fall == "fremder Eintrag") {
            EXPECT_EQ(Inhalt(entry), fremd);
        }
        if (fall == "Ordner") {
            EXPECT_TRUE(fs::is_directory(entry));
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(t / "konfig/autostart"), fs::directory_iterator()), 1);
    }
}

}  // namespace
