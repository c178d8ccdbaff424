// Random settings files, hand-edited and damaged: every load gives a record within the loader's
// ranges, also while the profile functions fail; a save keeps every line that is not one of our
// keys; and load, save, load, save gives identical records and identical files.
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_driver.h"
#include "record_checks.h"
#include "settings/setting_table.h"
#include "settings/settings_file.h"
#include "sim.h"

namespace {

constexpr char EXE_PATH[] = "C:\\Tools\\wheel.exe";
constexpr char INI_PATH[] = "C:\\Tools\\wheel.INI";

const char* const FAILING_APIS[] = {"GetPrivateProfileIntW", "GetPrivateProfileStringW"};
const char* const NUMBERS[] = {"0", "1", "2", "-1", "7", "30", "31", "100", "101", "-2147483648", "2147483647",
                               "4294967295", "99999999999", "+-5", "0x10", "  12  ", "1junk", "", "-0", "３"};
// Our keys of each section, as the setting table has them.
const std::vector<std::string> COMMON_KEYS = [] {
  std::vector<std::string> keys;
  for (const FlagSetting& f : COMMON_FLAG_SETTINGS) keys.push_back(f.key);
  return keys;
}();
const std::vector<std::string> DEFINITION_KEYS = [] {
  std::vector<std::string> keys = {NAME_KEY};
  for (const FlagSetting& f : DEFINITION_FLAG_SETTINGS) keys.push_back(f.key);
  for (const NumberSetting& n : DEFINITION_NUMBER_SETTINGS) keys.push_back(n.key);
  return keys;
}();

struct Stats {
  unsigned long long files = 0, lines = 0;
} g_stats;

struct Round {
  explicit Round(fuzz::Random& r) : random(r) {}
  fuzz::Random& random;
  std::vector<std::string> foreign;  // lines that are none of our keys, in file order
  WCHAR path[SETTINGS_PATH_SIZE] = u"";
  // The names a load found in bytes that are no text of the code page, which a save keeps.
  DWORD kept = 0;

  // One of `keys`, now and then in other cases: the profile functions find a key whatever its case.
  std::string OurKey(const std::vector<std::string>& keys) {
    std::string key = random.Pick(keys);
    if (random.OneIn(5))
      for (char& c : key) c = static_cast<char>(random.OneIn(2) ? std::toupper(c) : std::tolower(c));
    return key;
  }

  // Text of any bytes but the line ends and NUL, some of it double-byte, some of it long.
  std::string Text() {
    std::string text;
    const std::size_t length = random.OneIn(3) ? random.Between(90, 160) : random.Below(12);
    if (random.OneIn(4)) text += random.OneIn(2) ? '"' : '\'';
    while (text.size() < length) {
      switch (random.Below(6)) {
        case 0: text += "ア"; break;
        case 1: text += ' '; break;
        case 2: text += static_cast<char>(0x81 + random.Below(0x1F)); break;  // a lead byte, its trail may follow
        default: {
          char c = static_cast<char>(1 + random.Below(255));
          if (c == '\r' || c == '\n') c = 'x';
          text += c;
        }
      }
    }
    if (random.OneIn(4)) text += random.OneIn(2) ? '"' : '\'';
    return text;
  }

  std::string Value() { return random.OneIn(3) ? Text() : std::string(random.Pick(NUMBERS)); }

  void Foreign(std::string& file, const std::string& line) {
    file += line + "\r\n";
    foreign.push_back(line);
  }

  void AddForeignLine(std::string& file) {
    switch (random.Below(4)) {
      case 0: Foreign(file, "; " + Text()); break;
      case 1: Foreign(file, "Foreign" + std::to_string(random.Below(1000)) + "=" + Value()); break;
      case 2: Foreign(file, "no key on this line"); break;
      default: file += "\r\n"; break;  // a blank line carries nothing to keep
    }
  }

  std::string MakeFile() {
    std::string file;
    const int sections = static_cast<int>(random.Below(16));
    for (int s = 0; s < sections; ++s) {
      const std::uint32_t which = random.Below(14);
      const bool ours = which < 11;
      std::string header;
      if (which == 0)
        header = random.OneIn(2) ? "[COMMON]" : "[common]";
      else if (which <= 10)
        header = "[DEF0" + std::to_string(which - 1) + "]";
      else if (which == 11)
        header = "[APPENTRY]";
      else
        header = "[OTHER" + std::to_string(which) + "]";
      // A section of ours holds keys of ours whose lines the save rewrites; its header stays.
      Foreign(file, header);
      const int lines = static_cast<int>(random.Below(12));
      for (int l = 0; l < lines; ++l) {
        ++g_stats.lines;
        if (ours && random.OneIn(2)) {
          file += OurKey(which == 0 ? COMMON_KEYS : DEFINITION_KEYS) + "=" + Value() + "\r\n";
        } else if (which == 11 && random.OneIn(2)) {
          Foreign(file, "K" + Text().substr(0, 20) + "=" + Value());
        } else {
          AddForeignLine(file);
        }
      }
    }
    return file;
  }

  void CheckRecord(const SharedSettings& s, const char* when) {
    const std::string fault = fuzz::RecordFault(s);
    if (!fault.empty()) fuzz::Fail(fault + " after " + when);
  }

  // Loaded into a record of fixed garbage, so that two equal loads give equal bytes.
  SharedSettings Load() {
    SharedSettings s;
    std::memset(&s, 0xA5, sizeof s);
    kept = LoadDefinitions(s, path);
    LoadAppEntries(s, path);
    return s;
  }

  void CheckForeignLinesKept(const std::string& saved) {
    std::size_t from = 0;
    for (const std::string& line : foreign) {
      const std::size_t at = saved.find(line + "\r\n", from);
      if (at == std::string::npos || (at != 0 && saved[at - 1] != '\n'))
        fuzz::Fail("the save lost a line of the file: \"" + line + "\"");
      from = at + line.size() + 2;
    }
  }

  void Play() {
    sim::Reset();
    sim::SetModuleFileName(EXE_PATH);
    BuildSettingsPath(path);
    sim::WriteFile(INI_PATH, MakeFile());
    ++g_stats.files;

    // Loads while the profile functions fail now and then.
    for (int i = static_cast<int>(random.Below(4)); i > 0; --i) sim::FailNext(random.Pick(FAILING_APIS), 1 + random.Below(20));
    CheckRecord(Load(), "a load with failures");
    sim::Reset();
    sim::SetModuleFileName(EXE_PATH);
    foreign.clear();
    const std::string original = MakeFile();
    sim::WriteFile(INI_PATH, original);

    const SharedSettings first = Load();
    CheckRecord(first, "a load");
    SaveSettings(path, first.CommonFlags, first.Defs, first.Tail, kept);
    const std::string saved = sim::ReadFile(INI_PATH);
    CheckForeignLinesKept(saved);
    const SharedSettings second = Load();
    CheckRecord(second, "a save");
    if (std::memcmp(&first, &second, sizeof first) != 0) fuzz::Fail("a save read back differently");
    SaveSettings(path, second.CommonFlags, second.Defs, second.Tail, kept);
    if (sim::ReadFile(INI_PATH) != saved) fuzz::Fail("a second save wrote a different file");
  }
};

}  // namespace

int main(int argc, char** argv) {
  const fuzz::Run run = fuzz::ParseArguments(argc, argv);
  return fuzz::Drive("settings file", run, [](fuzz::Random& random) { Round(random).Play(); },
                     [] { return std::to_string(g_stats.files) + " files, " + std::to_string(g_stats.lines) + " lines"; });
}
