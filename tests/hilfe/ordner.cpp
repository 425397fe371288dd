/*
 * Gives a test a fresh folder under the system's temporary path, deletes it at the end, and runs
 * functions in a forked child. The file methods report no errors: a failed write goes unnoticed,
 * and a read returns what it could get. ImKind brings the child's result back as an exit status;
 * AlsNiemand builds on it, so the change of user ends with the child.
 */
#include "hilfe/ordner.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace testhilfe {

Ordner::Ordner() {
  std::string muster = (std::filesystem::temp_directory_path() / "kavor-test.XXXXXX").string();
  // mkdtemp writes the real name over the X characters in muster itself.
  if (mkdtemp(muster.data()) == nullptr) {
    std::abort();
  }
  Pfad_ = muster;
}

Ordner::~Ordner() {
  std::error_code fehler;
  // A test may have left a subfolder without rights; give them back first.
  for (const auto& e : std::filesystem::recursive_directory_iterator(
           Pfad_, std::filesystem::directory_options::skip_permission_denied, fehler)) {
    // Links are left out because permissions follows them and would change a target outside the
    // folder.
    if (e.is_directory(fehler) && !e.is_symlink(fehler)) {
      std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, fehler);
    }
  }
  std::filesystem::remove_all(Pfad_, fehler);
}

void Ordner::Schreiben(const std::string& name, const std::string& bytes) const {
  std::ofstream aus(Pfad(name), std::ios::binary | std::ios::trunc);
  aus << bytes;
}

std::string Ordner::Lesen(const std::string& name) const {
  std::ifstream ein(Pfad(name), std::ios::binary);
  std::ostringstream s;
  s << ein.rdbuf();
  return s.str();
}

std::string Ordner::Namen(const std::string& unter) const {
  std::vector<std::string> namen;
  std::error_code fehler;
  for (const auto& e :
       std::filesystem::directory_iterator(unter.empty() ? Pfad_ : Pfad(unter), fehler)) {
    namen.push_back(e.path().filename().string());
  }
  std::sort(namen.begin(), namen.end());
  std::string s;
  for (const std::string& n : namen) {
    s += (s.empty() ? "" : " ") + n;
  }
  return s;
}

int ImKind(const std::function<int()>& schritt) {
  const pid_t kind = fork();
  if (kind == 0) {
    // _exit skips exit handlers and the flushing of buffers copied from the parent, which would
    // otherwise happen twice.
    _exit(schritt());
  }
  int status = 0;
  waitpid(kind, &status, 0);
  // Only the low 8 bits of a status arrive, so 256 would come back as 0. An end by signal 9 gives
  // 109.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

int AlsNiemand(const std::function<int()>& schritt) {
  return ImKind([&] {
    // The user id goes last, since without root rights the two group calls would fail. 99 means
    // that schritt did not run.
    if (setgroups(0, nullptr) != 0 || setgid(Niemand) != 0 || setuid(Niemand) != 0) {
      return 99;
    }
    return schritt();
  });
}

}  // namespace testhilfe
