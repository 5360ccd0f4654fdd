#pragma once
// The process-wide state tests change: the current directory, the
// application directory, the engine object, the engine log and the random
// generator. A ProcessStateGuard saves them when made and puts them back
// when destroyed (an engine the test left behind is freed first); a
// TempAppDir also makes a fresh temporary folder the application and current
// directory for its lifetime and removes it afterwards.
#include "shell/TZwEngine.h"
#include "util/Paths.h"
#include "util/Random.h"
#include "util/ZwLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace zwtest {

class ProcessStateGuard {
public:
    ProcessStateGuard()
        : appDir_(zw::AppDir()), engine_(zw::Engine), log_(zw::InstalledEngineLog()), random_(zw::SaveRandomState()) {
        if (!::getcwd(cwd_, sizeof cwd_)) cwd_[0] = 0;
    }
    ~ProcessStateGuard() {
        if (zw::Engine != engine_) {
            delete zw::Engine;
            zw::Engine = engine_;
        }
        zw::SetEngineLog(log_);
        zw::RestoreRandomState(random_);
        zw::SetAppDir(appDir_);
        if (cwd_[0] && ::chdir(cwd_) != 0) ADD_FAILURE() << "cannot go back to " << cwd_;
    }
    ProcessStateGuard(const ProcessStateGuard&) = delete;
    ProcessStateGuard& operator=(const ProcessStateGuard&) = delete;

private:
    char cwd_[4096] = {};
    std::string appDir_;
    zw::TZwEngine* engine_;
    zw::ZwLog* log_;
    zw::RandomGeneratorState random_;
};

class TempAppDir {
public:
    explicit TempAppDir(const std::string& prefix = "zwtest") {
        std::string tmpl = "/tmp/" + prefix + "-XXXXXX";
        if (!::mkdtemp(tmpl.data())) {
            ADD_FAILURE() << "cannot make " << tmpl;
            return;
        }
        dir_ = tmpl;
        if (::chdir(tmpl.c_str()) != 0) ADD_FAILURE() << "cannot enter " << tmpl;
        zw::SetAppDir(tmpl);
    }
    ~TempAppDir() {
        Leave();
    }
    TempAppDir(const TempAppDir&) = delete;
    TempAppDir& operator=(const TempAppDir&) = delete;

    const std::filesystem::path& Dir() const { return dir_; }
    bool Made() const { return !dir_.empty(); }
    // Puts the state back and removes the folder now (a second call does nothing).
    void Leave() {
        if (left_) return;
        left_ = true;
        saved_.reset();
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }

private:
    std::unique_ptr<ProcessStateGuard> saved_ = std::make_unique<ProcessStateGuard>();
    std::filesystem::path dir_;
    bool left_ = false;
};

} // namespace zwtest
