// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/Fenstersystem.h"

// A window system in memory: windows with titles and classes, one of them active.
class FensterAttrappe : public Fenstersystem {
public:
    struct Fenster {
        std::string titel;
        std::string klasse;
        int gesetzt = 0;   // titles set on it
        int gelesen = 0;
        bool lesbar = true;
    };

    FensterHandle Neu(std::string titel, std::string klasse = "Fremd") {
        const FensterHandle h = naechstes_++;
        fenster_[h] = Fenster{std::move(titel), std::move(klasse)};
        return h;
    }
    void Schliessen(FensterHandle h) { fenster_.erase(h); }
    Fenster& operator[](FensterHandle h) { return fenster_.at(h); }
    std::string Titel(FensterHandle h) const { return fenster_.at(h).titel; }

    FensterHandle aktiv = kKeinFenster;
    std::vector<FensterHandle> angefasst;  // every handle whose title was read or set, in order

    FensterHandle AktivesFenster() override { return aktiv; }
    bool FensterExistiert(FensterHandle h) override {
        return fenster_.count(h) != 0;
    }
    std::optional<std::string> TitelLesen(FensterHandle h, std::size_t) override {
        // Hands out the whole title: the caller has to keep the read limit itself.
        angefasst.push_back(h);
        auto it = fenster_.find(h);
        if (it == fenster_.end() || !it->second.lesbar) return std::nullopt;
        ++it->second.gelesen;
        return it->second.titel;
    }
    bool TitelSetzen(FensterHandle h, const std::string& text) override {
        angefasst.push_back(h);
        auto it = fenster_.find(h);
        if (it == fenster_.end()) return false;
        it->second.titel = text;
        ++it->second.gesetzt;
        return true;
    }
    FensterHandle FensterNachKlasse(const std::string& klasse) override {
        for (auto& [h, f] : fenster_)
            if (f.klasse == klasse) return h;
        return kKeinFenster;
    }
    FensterHandle EigenesFenster() override { return eigenes_; }
    void EigenesFensterSetzen(FensterHandle h) override { eigenes_ = h; }

private:
    std::map<FensterHandle, Fenster> fenster_;
    FensterHandle naechstes_ = 0x400001;
    FensterHandle eigenes_ = kKeinFenster;
};
