// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>
#include <mutex>

// Whom a watcher thread tells that something may have changed. The function is set and taken
// away on the owner's thread while the watcher may be telling: once Setzen returns, the old
// function is no longer called.
class Ankuendigung {
public:
    void Setzen(std::function<void()> melden) {
        std::lock_guard<std::mutex> sperre(m_);
        melden_ = std::move(melden);
    }
    void Melden() {
        std::lock_guard<std::mutex> sperre(m_);
        if (melden_) melden_();
    }

private:
    std::mutex m_;
    std::function<void()> melden_;
};
