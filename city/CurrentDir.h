#pragma once
// The current directory changed for a while (models and mesh scripts find the
// textures they name beside them) and restored however the step ends.
#include <string>

namespace zw {

class ScopedCurrentDir {
  public:
    // Enters dir (resolved); EInOutError naming it when it cannot.
    explicit ScopedCurrentDir(const std::string& dir);
    ~ScopedCurrentDir();
    ScopedCurrentDir(const ScopedCurrentDir&) = delete;
    ScopedCurrentDir& operator=(const ScopedCurrentDir&) = delete;

  private:
    std::string old_;
};

// The current directory ("" when it cannot be read).
std::string CurrentDir();

} // namespace zw
