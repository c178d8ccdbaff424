// Writes the setting table as tab-separated text for the Wine suite (tests/wine/setting_table.py),
// so that its expectations of the settings file, the section and the settings dialog follow the
// table the product reads instead of copies of their own.
#include <cstdio>

#include "settings/setting_table.h"

namespace {

const char* NeedsName(Needs needs) { return needs == Needs::VIRTUAL_WHEEL ? "virtual-wheel" : "nothing"; }
const char* TextName(ChoiceText text) { return text == ChoiceText::PERCENT_OF_NOTCH ? "percent-of-notch" : "number"; }

template <std::size_t N>
void WriteFlags(std::FILE* out, const char* section, const FlagSetting (&flags)[N]) {
  for (const FlagSetting& f : flags)
    std::fprintf(out, "flag\t%s\t%s\t%lu\t%d\t%d\t%s\n", section, f.key, static_cast<unsigned long>(f.bit), f.byDefault,
                 f.control, NeedsName(f.needs));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: setting_table_tsv OUTPUT\n");
    return 2;
  }
  std::FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  std::fprintf(out,
               "# Written by the sim build from settings/setting_table.h; rows in the order the file is written.\n"
               "# flag\tsection\tkey\tbit\tdefault\tcontrol\tneeds\n"
               "# number\tkey\tdefault\tmin\tmax\tcontrol\tfirst\tstep\tcount\ttext   (min and max - when unbounded)\n");
  WriteFlags(out, COMMON_SECTION, COMMON_FLAG_SETTINGS);
  WriteFlags(out, "DEF", DEFINITION_FLAG_SETTINGS);
  for (const NumberSetting& n : DEFINITION_NUMBER_SETTINGS) {
    char min[16] = "-", max[16] = "-";
    if (n.ranged) {
      std::snprintf(min, sizeof min, "%ld", static_cast<long>(n.min));
      std::snprintf(max, sizeof max, "%ld", static_cast<long>(n.max));
    }
    std::fprintf(out, "number\t%s\t%ld\t%s\t%s\t%d\t%ld\t%ld\t%d\t%s\n", n.key, static_cast<long>(n.byDefault), min, max,
                 n.control, static_cast<long>(n.choices.first), static_cast<long>(n.choices.step), n.choices.count,
                 TextName(n.choices.text));
  }
  return std::fclose(out) == 0 ? 0 : 1;
}
