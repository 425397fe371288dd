// A folder of its own for a test's files, removed with everything in it at
// the end; and running a piece of a test as an unprivileged user.
#pragma once

#include <functional>
#include <string>

namespace testhilfe {

class Ordner {
 public:
  Ordner();
  ~Ordner();
  Ordner(const Ordner&) = delete;
  Ordner& operator=(const Ordner&) = delete;

  const std::string& Pfad() const { return Pfad_; }
  std::string Pfad(const std::string& name) const { return Pfad_ + "/" + name; }
  void Schreiben(const std::string& name, const std::string& bytes) const;
  // The file's bytes; empty for a file that cannot be read.
  std::string Lesen(const std::string& name) const;
  // The names in the folder (or in its subfolder unter), sorted.
  std::string Namen(const std::string& unter = "") const;

 private:
  std::string Pfad_;
};

// The user and group "nobody", for a test running as root.
constexpr unsigned Niemand = 65534;

// Runs schritt in a child process and returns the exit status it gives
// (or 100 + the signal that ended it). The child must not use the test
// framework's checks: it reports through its status.
int ImKind(const std::function<int()>& schritt);
// The same as user and group Niemand, without supplementary groups.
int AlsNiemand(const std::function<int()>& schritt);

}  // namespace testhilfe
