// The sim's disk: one host folder per drive under a private temporary directory that Reset
// empties, names folded to lower case so that they match without regard to case, as on Windows.
// Attributes: only the read-only one is kept, as the host file's lack of write permission, so
// that copying and renaming carry it along as on Windows. Folders the user may only read
// (sim::DenyChanges) stand for an access list that grants reading alone.
#include "disk.h"

#include <unistd.h>

#include <fstream>
#include <set>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace sim::detail {

namespace {

// Owns the temporary root and the set of denied folders. The root is made at the first Root()
// call, which comes from MapPath, so a program that maps no path leaves nothing on the host. Clear
// empties the root but keeps it, so the same root serves until the destructor removes it.
class Disk {
 public:
  ~Disk() {
    std::error_code ignored;
    if (!root_.empty()) fs::remove_all(root_, ignored);
  }
  const fs::path& Root() {
    if (root_.empty()) {
      std::string pattern = (fs::temp_directory_path() / "tavix-sim-XXXXXX").string();
      // mkdtemp writes the generated name over the X's in place, so the pattern is the real path
      // from here on.
      if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make the sim's disk");
      root_ = pattern;
    }
    return root_;
  }
  void Clear() {
    denied.clear();
    if (root_.empty()) return;
    std::error_code ignored;
    // The entries are listed before the first is removed, since it is unspecified whether a
    // running directory_iterator notices removals.
    std::vector<fs::path> entries;
    for (const fs::directory_entry& entry : fs::directory_iterator(root_, ignored)) entries.push_back(entry.path());
    for (const fs::path& entry : entries) fs::remove_all(entry, ignored);
  }

  std::set<fs::path> denied;  // host folders the user may only read

 private:
  fs::path root_;
};

Disk& disk() {
  // Constructed at first use, so it does not depend on the order in which statics are initialised.
  static Disk instance;
  return instance;
}

[[maybe_unused]] const bool DISK_CLEARED_ON_RESET = (OnReset([] { disk().Clear(); }), true);

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsValidNameCharacter(char c) {
  // Where char is signed, a byte from 0x80 up is negative and would fail the comparison with 0x20.
  const unsigned char u = static_cast<unsigned char>(c);
  return u >= 0x20 && std::string_view("<>:\"|?*").find(c) == std::string_view::npos;
}

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A test names only paths the sim maps.
fs::path Mapped(const std::string& windowsPath) {
  const auto host = MapPath(windowsPath);
  if (!host) throw std::invalid_argument("the sim has no file for " + windowsPath);
  return *host;
}

}  // namespace

bool IsLeadByte(char c) { return IsDBCSLeadByteEx(CP_ACP, static_cast<BYTE>(c)) != FALSE; }

// Steps over one UTF-8 character by skipping its continuation bytes (10xxxxxx): from the start of
// C3 A9 it goes to 2. It moves at least one byte, so loops over malformed text still end.
std::size_t NextPathCharacter(std::string_view path, std::size_t at) {
  ++at;
  while (at < path.size() && (static_cast<unsigned char>(path[at]) & 0xC0) == 0x80) ++at;
  return at;
}

std::string FoldedPath(std::string_view path) {
  std::string out(path);
  // Going byte by byte is sound in UTF-8, where no byte of a longer character lies in the ASCII
  // range. Letters outside ASCII keep their case.
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::size_t NextCharacter(std::string_view text, std::size_t at) {
  // A lead byte at the very end counts as one byte, so the step never passes the end of the text.
  return IsLeadByte(text[at]) && at + 1 < text.size() ? at + 2 : at + 1;
}

std::string FoldedName(std::string_view text) {
  std::string out(text);
  // Goes by character because a trail byte can look like a capital: in code page 932, 83 41 is one
  // character, and folding its 41 would make another of it.
  for (std::size_t at = 0; at < out.size(); at = NextCharacter(out, at))
    if (out[at] >= 'A' && out[at] <= 'Z') out[at] = static_cast<char>(out[at] - 'A' + 'a');
  return out;
}

bool IsFullPath(std::string_view path) {
  return path.size() >= 3 && IsDriveLetter(path[0]) && path[1] == ':' && IsSeparator(path[2]);
}

// "." and ".." resolve as the system resolves them: never above the drive's root.
std::optional<fs::path> MapPath(std::string_view path) {
  if (!IsFullPath(path)) return std::nullopt;
  std::vector<std::string> parts;
  std::string part;
  auto endPart = [&] {
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(FoldedPath(part));
    }
    part.clear();
  };
  for (std::size_t at = 3; at < path.size();) {
    const std::size_t next = NextPathCharacter(path, at);
    if (next == at + 1 && IsSeparator(path[at])) {
      endPart();
    } else {
      if (next == at + 1 && !IsValidNameCharacter(path[at])) return std::nullopt;
      part.append(path.substr(at, next - at));
    }
    at = next;
  }
  // The last part has no separator after it to end it.
  endPart();
  fs::path host = disk().Root() / FoldedPath(path.substr(0, 1));
  for (const std::string& p : parts) host /= p;
  return host;
}

// The result is a view into the argument and lives no longer than it. C:\a.txt gives C:, which
// MapPath rejects as too short.
std::string_view DirectoryOf(std::string_view path) {
  std::size_t last = std::string_view::npos;
  for (std::size_t at = 0; at < path.size(); at = NextPathCharacter(path, at))
    if (IsSeparator(path[at])) last = at;
  return last == std::string_view::npos ? std::string_view{} : path.substr(0, last);
}

void MakeStandingDirectories(std::string_view drivePath) {
  std::error_code ignored;
  if (auto root = MapPath(drivePath.substr(0, 3))) fs::create_directories(*root, ignored);
  if (auto windows = MapPath(sim::WINDOWS_DIRECTORY)) fs::create_directories(*windows, ignored);
  if (auto own = MapPath(DirectoryOf(world().modulePath))) fs::create_directories(*own, ignored);
}

// An empty file gives an empty string, a missing or unreadable one or a folder gives none.
std::optional<std::string> ReadBytes(const fs::path& file) {
  std::error_code error;
  if (!fs::is_regular_file(file, error)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes(fs::file_size(file, error), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

bool IsFile(const fs::path& host) {
  std::error_code ignored;
  return fs::is_regular_file(host, ignored);
}

bool IsDirectory(const fs::path& host) {
  std::error_code ignored;
  return fs::is_directory(host, ignored);
}

// Only the owner's write bit decides, and a file that is not there is not read-only.
bool IsReadOnly(const fs::path& host) {
  std::error_code error;
  const fs::file_status status = fs::status(host, error);
  return !error && (status.permissions() & fs::perms::owner_write) == fs::perms::none;
}

void SetReadOnly(const fs::path& host, bool readOnly) {
  std::error_code ignored;
  // With add or remove, only the write bits change; the default option would replace the whole
  // mode and take the read permission away.
  fs::permissions(host, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  readOnly ? fs::perm_options::remove : fs::perm_options::add, ignored);
}

bool ChangesDenied(const fs::path& host) {
  // Starts at the parent, so an entry for a folder covers what is in it but not the folder itself.
  // With c/games denied, c/games/save/a.dat is checked at save, then found at games.
  for (fs::path folder = host.parent_path(); !folder.empty() && folder != folder.parent_path();
       folder = folder.parent_path())
    if (disk().denied.count(folder) != 0) return true;
  return false;
}

}  // namespace sim::detail

namespace sim {

using namespace detail;

std::string HostPath(const std::string& windowsPath) {
  const auto host = MapPath(windowsPath);
  return host ? host->string() : std::string();
}

void MakeDirectory(const std::string& windowsPath) { fs::create_directories(Mapped(windowsPath)); }

void WriteFile(const std::string& windowsPath, const std::string& bytes) {
  const fs::path host = Mapped(windowsPath);
  fs::create_directories(host.parent_path());
  // The temporary stream closes at the end of the statement, so the bytes are in the file on
  // return.
  std::ofstream(host, std::ios::binary | std::ios::trunc) << bytes;
}

bool FileExists(const std::string& windowsPath) { return IsFile(Mapped(windowsPath)); }

// A missing file reads as empty too; FileExists tells the two apart.
std::string ReadFile(const std::string& windowsPath) { return ReadBytes(Mapped(windowsPath)).value_or(""); }

void DenyChanges(const std::string& folderPath) {
  const fs::path host = Mapped(folderPath);
  fs::create_directories(host);
  // Host permissions stay as they are, so WriteFile can still put files here; the entry holds
  // until Clear.
  disk().denied.insert(host);
}

}  // namespace sim
