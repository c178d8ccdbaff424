// The icons in the compiled script: the groups the program loads and what each one shows.
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "resource_table.h"
#include "resources/resource.h"

namespace {

using sim::detail::FindModuleResource;
using sim::detail::IconGroupEntry;
using sim::detail::ParseIconGroup;

struct Rgb {
  int r, g, b;
  auto operator<=>(const Rgb&) const = default;
};

constexpr Rgb BUTTON_FACE{0, 62, 255}, BUTTON_RIM{0, 255, 255}, BUTTON_SHADE{0, 0, 121},
    BUTTON_HIGHLIGHT{255, 224, 224}, CORNER_MARK{255, 255, 0}, DIGIT{255, 251, 240};
constexpr Rgb BALL{248, 0, 0}, BALL_OUTLINE{103, 0, 0}, BALL_SHADE{196, 0, 0},
    WHITE{255, 255, 255};

int Dword(const std::vector<BYTE>& b, std::size_t pos) {
  return static_cast<int>(b[pos] | b[pos + 1] << 8 | b[pos + 2] << 16 |
                          static_cast<DWORD>(b[pos + 3]) << 24);
}
int Word(const std::vector<BYTE>& b, std::size_t pos) { return b[pos] | b[pos + 1] << 8; }

// An 8-bit icon image as RT_ICON holds it: BITMAPINFOHEADER with the height of colour and mask
// together, the palette, the colour rows and the mask rows, both bottom-up.
struct Picture {
  int size = 0;
  std::vector<std::optional<Rgb>> pixels;  // row by row from the top; empty where transparent
  std::optional<Rgb> at(int x, int y) const { return pixels[y * size + x]; }
  std::set<Rgb> colours() const {
    std::set<Rgb> all;
    for (const auto& p : pixels) if (p) all.insert(*p);
    return all;
  }
  bool operator==(const Picture&) const = default;
};

Picture Decode(const std::vector<BYTE>& dib) {
  Picture p;
  p.size = Dword(dib, 4);
  int used = Dword(dib, 32);
  const std::size_t palette = 40;
  const std::size_t colour = palette + 4 * (used == 0 ? 256 : used);
  const int colourStride = (p.size + 3) / 4 * 4;
  const std::size_t mask = colour + colourStride * p.size;
  const int maskStride = (p.size + 31) / 32 * 4;
  for (int y = 0; y < p.size; ++y) {
    int row = p.size - 1 - y;
    for (int x = 0; x < p.size; ++x) {
      bool transparent = dib[mask + row * maskStride + x / 8] & (0x80 >> (x % 8));
      std::size_t entry = palette + 4 * dib[colour + row * colourStride + x];
      if (transparent) {
        p.pixels.push_back(std::nullopt);
      } else {
        p.pixels.push_back(Rgb{dib[entry + 2], dib[entry + 1], dib[entry]});
      }
    }
  }
  return p;
}

std::vector<IconGroupEntry> Group(int id) {
  const std::vector<BYTE>* data = FindModuleResource(RT_GROUP_ICON, MAKEINTRESOURCEA(id));
  if (data == nullptr) return {};
  return ParseIconGroup(*data).value_or(std::vector<IconGroupEntry>{});
}

Picture Image(int group, int size) {
  for (const IconGroupEntry& e : Group(group)) {
    if (e.width == size) return Decode(*FindModuleResource(RT_ICON, MAKEINTRESOURCEA(e.iconId)));
  }
  ADD_FAILURE() << "group " << group << " has no " << size << " x " << size << " image";
  return {};
}

TEST(IconGroups, EachGroupHoldsItsSizesIn256ColoursWithAMask) {
  struct Case {
    int group;
    std::vector<int> sizes;
  };
  std::vector<Case> cases{{IDI_APP, {16, 32, 48}}};
  for (int group = IDI_STATE0; group <= IDI_PAUSED; ++group) cases.push_back({group, {16}});
  ASSERT_EQ(cases.size(), 13u);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "group " << c.group);
    std::vector<IconGroupEntry> entries = Group(c.group);
    ASSERT_EQ(entries.size(), c.sizes.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const IconGroupEntry& e = entries[i];
      const int size = c.sizes[i];
      EXPECT_EQ(e.width, size);
      EXPECT_EQ(e.height, size);
      EXPECT_EQ(e.colorCount, 0);  // 256 colours
      EXPECT_EQ(e.planes, 1);
      EXPECT_EQ(e.bitCount, 8);
      const std::vector<BYTE>* image = FindModuleResource(RT_ICON, MAKEINTRESOURCEA(e.iconId));
      ASSERT_NE(image, nullptr);
      EXPECT_EQ(image->size(), e.bytes);
      EXPECT_EQ(Dword(*image, 0), 40);
      EXPECT_EQ(Dword(*image, 4), size);
      EXPECT_EQ(Dword(*image, 8), 2 * size);  // colour rows and mask rows
      EXPECT_EQ(Word(*image, 14), 8);
      const std::size_t expected = 40 + 256 * 4 + size * ((size + 3) / 4 * 4) +
                                   size * ((size + 31) / 32 * 4);
      EXPECT_EQ(image->size(), expected);
    }
  }
}

TEST(IconPictures, ElevenStatesThatDifferAndDigitsOnlyOneToNineInTheirRectangle) {
  std::vector<Picture> states;
  for (int group = IDI_STATE0; group <= IDI_IDLE; ++group) states.push_back(Image(group, 16));
  ASSERT_EQ(states.size(), 11u);
  for (std::size_t i = 0; i < states.size(); ++i) {
    for (std::size_t j = i + 1; j < states.size(); ++j) {
      EXPECT_NE(states[i], states[j]) << "states " << i << " and " << j << " look the same";
    }
  }
  for (int d = 0; d <= 9; ++d) {
    SCOPED_TRACE(testing::Message() << "state " << d);
    const Picture& p = states[d];
    for (Rgb c : {BUTTON_FACE, BUTTON_RIM, BUTTON_SHADE, BUTTON_HIGHLIGHT, CORNER_MARK}) {
      EXPECT_TRUE(p.colours().count(c)) << c.r << "," << c.g << "," << c.b;
    }
    for (auto [x, y] : {std::pair{0, 0}, {15, 0}, {0, 15}, {15, 15}}) {
      EXPECT_EQ(p.at(x, y), CORNER_MARK) << x << "," << y;
    }
    int left = 16, right = -1, top = 16, bottom = -1;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        if (p.at(x, y) != DIGIT) continue;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
    if (d == 0) {
      EXPECT_EQ(right, -1) << "state 0 shows no digit";
    } else {
      EXPECT_EQ((std::vector<int>{left, right, top, bottom}), (std::vector<int>{5, 10, 4, 11}));
    }
  }
}

TEST(IconPictures, IdleIsTheClassIconsRedBall) {
  const Picture idle = Image(IDI_IDLE, 16);
  EXPECT_EQ(idle, Image(IDI_APP, 16));
  for (int size : {16, 32, 48}) {
    SCOPED_TRACE(testing::Message() << size << " x " << size);
    const Picture p = Image(IDI_APP, size);
    for (Rgb c : {BALL, BALL_OUTLINE, BALL_SHADE, WHITE}) {
      EXPECT_TRUE(p.colours().count(c)) << c.r << "," << c.g << "," << c.b;
    }
    EXPECT_FALSE(p.colours().count(BUTTON_FACE));
    const int last = size - 1;
    for (auto [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}}) {
      EXPECT_FALSE(p.at(x, y)) << "corner " << x << "," << y << " is transparent";
    }
    EXPECT_EQ(p.at(size / 2, 0), BALL_OUTLINE);
    EXPECT_EQ(p.at(size / 2, last), BALL_OUTLINE);
  }
}

// Paused, the icon is the idle ball switched off: the same shape, every pixel a grey, the zones
// still told apart by their lightness, and nothing the same colour as in the idle picture but
// the white highlight.
TEST(IconPictures, PausedIsTheIdleBallInGrey) {
  const Picture idle = Image(IDI_IDLE, 16);
  const Picture paused = Image(IDI_PAUSED, 16);
  ASSERT_EQ(paused.size, 16);
  std::set<Rgb> greys;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      ASSERT_EQ(paused.at(x, y).has_value(), idle.at(x, y).has_value()) << "the same mask at " << x << "," << y;
      if (!paused.at(x, y)) continue;
      const Rgb p = *paused.at(x, y);
      EXPECT_TRUE(p.r == p.g && p.g == p.b) << x << "," << y << ": " << p.r << "," << p.g << "," << p.b;
      if (*idle.at(x, y) != WHITE) {
        EXPECT_NE(p, *idle.at(x, y)) << x << "," << y;
      }
      greys.insert(p);
    }
  }
  EXPECT_EQ(greys.size(), idle.colours().size()) << "each zone of the ball keeps a grey of its own";
}

}  // namespace
