// The art the build makes, as the program finds it: every resource at its size and depth with the
// one colour table, masks that agree with their pictures, every picture the window asks for with
// the palette of bitmap 104, the cursors and icon, the sounds as valid PCM files under their
// names, the help with its topics, and the About box laying its pictures as a paletted screen does.
#include "core/events.h"
#include "ui/art.h"
#include "ui/dialogs.h"
#include "ui/drawing.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace art = scurry::art;

QImage load(const QString& name) { return QImage(scurry::ui::bitmapResource(name)); }

QByteArray rawBytes(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

std::uint32_t le32(const QByteArray& b, int at) {
  return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8 |
         static_cast<std::uint8_t>(b[at + 2]) << 16 |
         static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 3])) << 24;
}
std::uint16_t le16(const QByteArray& b, int at) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8);
}

struct Expected {
  std::string name;
  int width, height;
};

// Every bitmap of the list, the theme tiles among them, with its size.
std::vector<Expected> allBitmaps() {
  std::vector<Expected> all;
  for (const art::Bitmap& b : art::kBitmaps) all.push_back({b.name, b.width, b.height});
  for (int t = 0; t < art::kThemes; ++t)
    for (int s = 0; s < art::kTileSlots; ++s)
      all.push_back({art::tileName(t, s), art::tileWidth(s), art::tileHeight(s)});
  return all;
}

TEST(ScurryArt, ThemeTileNamesFollowTheSlotOrder) {
  EXPECT_EQ(art::tileName(0, 0), "BMP_1_GRASS_1");
  EXPECT_EQ(art::tileName(1, 7), "BMP_2_FLOWER_4");
  EXPECT_EQ(art::tileName(2, 12), "BMP_3_NE");
  EXPECT_EQ(art::tileName(3, 19), "BMP_4_WN");
  EXPECT_EQ(art::tileName(3, 20), "BMP_4_CAVES");
  EXPECT_TRUE(art::tileName(4, 0).empty());
  EXPECT_TRUE(art::tileName(0, 21).empty());
}

TEST(ScurryArt, EveryBitmapIsAnUncompressed8BitFileOfItsSizeWithTheSharedColourTable) {
  const QImage carrier = load(art::kPaletteCarrier.name);
  ASSERT_FALSE(carrier.isNull());
  const QList<QRgb> table = carrier.colorTable();
  ASSERT_EQ(table.size(), 256);
  // the twenty fixed colours of a 256-colour display in their usual slots
  const QRgb fixed[20] = {qRgb(0, 0, 0),       qRgb(128, 0, 0),     qRgb(0, 128, 0),     qRgb(128, 128, 0),
                          qRgb(0, 0, 128),     qRgb(128, 0, 128),   qRgb(0, 128, 128),   qRgb(192, 192, 192),
                          qRgb(192, 220, 192), qRgb(166, 202, 240), qRgb(255, 251, 240), qRgb(160, 160, 164),
                          qRgb(128, 128, 128), qRgb(255, 0, 0),     qRgb(0, 255, 0),     qRgb(255, 255, 0),
                          qRgb(0, 0, 255),     qRgb(255, 0, 255),   qRgb(0, 255, 255),   qRgb(255, 255, 255)};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(table[i], fixed[i]) << "entry " << i;
  for (int i = 0; i < 10; ++i) EXPECT_EQ(table[246 + i], fixed[10 + i]) << "entry " << 246 + i;

  for (const Expected& e : allBitmaps()) {
    SCOPED_TRACE(e.name);
    const QString path = scurry::ui::bitmapResource(QString::fromStdString(e.name));
    const QByteArray raw = rawBytes(path);
    ASSERT_GE(raw.size(), 54 + 1024) << "missing or short";
    EXPECT_EQ(raw.left(2), QByteArray("BM"));
    EXPECT_EQ(le32(raw, 14), 40u);  // info header
    EXPECT_EQ(static_cast<int>(le32(raw, 18)), e.width);
    EXPECT_EQ(static_cast<int>(le32(raw, 22)), e.height);  // bottom-up
    EXPECT_EQ(le16(raw, 28), 8);                           // 8 bits per pixel
    EXPECT_EQ(le32(raw, 30), 0u);                          // no compression
    const QImage img(path);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.format(), QImage::Format_Indexed8);
    EXPECT_EQ(img.size(), QSize(e.width, e.height));
    EXPECT_EQ(img.colorTable(), table);
  }
}

// Above its scrolling band the About box shows its background, with the title laid on it as on a
// paletted screen: its mask ANDed twice (the second time 4 pixels lower right, the shadow), then
// the title ORed.
TEST(ScurryArt, AboutShowsItsBackgroundAndTitle) {
  const auto picture = [](const art::Bitmap& b) {
    return scurry::ui::resourceImages()(QLatin1String(b.name)).convertToFormat(QImage::Format_RGB32);
  };
  QImage expected = picture(art::kAboutBackground).copy(0, 0, 350, scurry::ui::AboutDialog::kBandTop);
  const QImage mask = picture(art::kAboutTitleMask), title = picture(art::kAboutTitle);
  const int tx = (350 - 113) / 2;
  const auto lay = [&](const QImage& src, int dx, int dy, bool orIt) {
    for (int y = 0; y < src.height(); ++y)
      for (int x = 0; x < src.width(); ++x) {
        const QRgb d = expected.pixel(dx + x, dy + y), s = src.pixel(x, y);
        expected.setPixel(dx + x, dy + y, orIt ? (d | s) : (d & s));
      }
  };
  lay(mask, tx, 20, false);
  lay(mask, tx + 4, 24, false);
  lay(title, tx, 20, true);

  scurry::ui::Art art(scurry::ui::resourceImages());
  scurry::ui::AboutDialog a(art, nullptr);
  EXPECT_EQ(a.canvas().copy(0, 0, 350, scurry::ui::AboutDialog::kBandTop), expected);
  // The band scrolls over the same background.
  const QImage band = a.canvas().copy(0, scurry::ui::AboutDialog::kBandTop, 350, scurry::ui::AboutDialog::kBandHeight);
  const QImage background = picture(art::kAboutBackground);
  EXPECT_EQ(band.pixel(2, 2), background.pixel(2, scurry::ui::AboutDialog::kBandTop + 2));
}

TEST(ScurryArt, EveryPictureTheWindowAsksForIsThere) {
  scurry::ui::Art art(scurry::ui::resourceImages());
  for (int level : {10, 20, 30}) art.loadTheme(level);
  const auto about = art.aboutPictures();
  EXPECT_FALSE(about.background.isNull());
  EXPECT_TRUE(art.missing().isEmpty()) << art.missing().join(", ").toStdString();
  EXPECT_EQ(art.palette.size(), 256);
  EXPECT_TRUE(scurry::ui::Drawing(art).hasPalette());
}

TEST(ScurryArt, CursorsAndIconLoad) {
  for (int tool = 0; tool < 8; ++tool) {
    const QPixmap p = scurry::ui::toolCursorPixmap(tool);
    EXPECT_EQ(p.size(), QSize(32, 32)) << tool;
  }
  EXPECT_TRUE(scurry::ui::toolCursorPixmap(8).isNull());
  EXPECT_EQ(scurry::ui::windowIconPixmap(32).size(), QSize(32, 32));
  EXPECT_EQ(scurry::ui::windowIconPixmap(16).size(), QSize(16, 16));
}

bool isWhite(QRgb c) { return (c & 0xFFFFFFu) == 0xFFFFFFu; }
bool isBlack(QRgb c) { return (c & 0xFFFFFFu) == 0; }

// Checks a picture and its mask: the mask is only black and white, and the picture is black
// wherever the mask lets the background through. Returns how many pixels the mask covers.
int checkMaskPair(const QImage& picture, QPoint pictureAt, const QImage& mask, QPoint maskAt, QSize size) {
  int covered = 0;
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x) {
      const QRgb m = mask.pixel(maskAt.x() + x, maskAt.y() + y);
      const QRgb p = picture.pixel(pictureAt.x() + x, pictureAt.y() + y);
      EXPECT_TRUE(isWhite(m) || isBlack(m)) << "mask pixel " << x << "," << y;
      if (isWhite(m)) {
        EXPECT_TRUE(isBlack(p)) << "picture shows under a clear mask at " << x << "," << y;
      } else {
        ++covered;
      }
    }
  return covered;
}

TEST(ScurryArt, RatMasksCoverEachPictureInItsBoxOnly) {
  const QImage rats = load(art::kRats.name);
  ASSERT_EQ(rats.size(), QSize(80, 160));
  checkMaskPair(rats, {0, 0}, rats, {0, 80}, {80, 80});
  // each band: north at x 5 and south at x 25 (10 x 20), west at x 40 and east at x 60 (20 x 10, 5 down)
  const QRect boxes[4] = {{5, 0, 10, 20}, {25, 0, 10, 20}, {40, 5, 20, 10}, {60, 5, 20, 10}};
  int bandCover[4] = {};
  for (int band = 0; band < 4; ++band) {
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 80; ++x) {
        const bool covered = isBlack(rats.pixel(x, 80 + 20 * band + y));
        bool inBox = false;
        for (const QRect& b : boxes) inBox = inBox || b.contains(x, y);
        if (!inBox) {
          EXPECT_FALSE(covered) << "band " << band << " mask outside a picture at " << x << "," << y;
        }
        if (covered) ++bandCover[band];
      }
    for (const QRect& b : boxes) {
      int n = 0;
      for (int y = b.top(); y <= b.bottom(); ++y)
        for (int x = b.left(); x <= b.right(); ++x) n += isBlack(rats.pixel(x, 80 + 20 * band + y)) ? 1 : 0;
      EXPECT_GT(n, 20) << "band " << band << " box at x " << b.x() << " is empty";
    }
  }
  // young rats are visibly smaller than adults
  EXPECT_LT(bandCover[2] * 3, bandCover[0] * 2);
}

// Colour difference as the eye sees it: CIELAB (D65) from sRGB, and the CIE 1976 distance.
struct Lab {
  double l, a, b;
};

double linear(double channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Lab toLab(double r, double g, double b) {
  const double lr = linear(r), lg = linear(g), lb = linear(b);
  const double x = (0.4124 * lr + 0.3576 * lg + 0.1805 * lb) / 0.95047;
  const double y = 0.2126 * lr + 0.7152 * lg + 0.0722 * lb;
  const double z = (0.0193 * lr + 0.1192 * lg + 0.9505 * lb) / 1.08883;
  auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
  return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

double deltaE(const Lab& p, const Lab& q) { return std::hypot(p.l - q.l, p.a - q.a, p.b - q.b); }

// The mean colour of a set of pixels, and its relative luminance (WCAG).
struct Mean {
  double r = 0, g = 0, b = 0, luminance = 0;
  int n = 0;
  void add(QRgb c) {
    r += qRed(c);
    g += qGreen(c);
    b += qBlue(c);
    luminance += 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
    ++n;
  }
  Lab lab() const { return toLab(r / n, g / n, b / n); }
  double meanLuminance() const { return luminance / n; }
};

// At game size a rat is a blob of ten by twenty pixels: it reads when its colour as a whole stands
// out from the floor it runs on. The figure is the CIE 1976 colour difference between the mean
// colour of the pixels its mask covers and the mean colour of the tunnel floor, as the game draws
// them after the shared colour table. All four lands lay their tunnels with the one floor
// texture, so each pair of rat and land has the figure of its rat. About 2 is just noticeable;
// 30 and more is a plainly different colour.
TEST(ScurryArt, EveryRatStandsOutFromTheTunnelFloorOfEveryLand) {
  const QImage rats = load(art::kRats.name), tunnel = load(art::kTunnelFloor.name);
  ASSERT_EQ(rats.size(), QSize(80, 160));
  ASSERT_EQ(tunnel.size(), QSize(80, 20));
  Mean floor;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 80; ++x) floor.add(tunnel.pixel(x, y));
  const char* names[4] = {"adult male", "adult female", "young rat", "killer rat"};
  constexpr double kLeast = 30.0;
  for (int band = 0; band < 4; ++band) {
    Mean rat;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 80; ++x)
        if (isBlack(rats.pixel(x, 80 + 20 * band + y))) rat.add(rats.pixel(x, 20 * band + y));
    ASSERT_GT(rat.n, 0) << names[band];
    const double difference = deltaE(rat.lab(), floor.lab());
    const double hi = std::max(rat.meanLuminance(), floor.meanLuminance());
    const double lo = std::min(rat.meanLuminance(), floor.meanLuminance());
    std::printf("%-12s on the tunnel floor of every land: colour difference %5.1f, luminance contrast %.2f:1\n",
                names[band], difference, (hi + 0.05) / (lo + 0.05));
    EXPECT_GE(difference, kLeast) << names[band] << " blends into the tunnel floor";
  }
}

TEST(ScurryArt, CaveMouthsAndAboutTitleAgreeWithTheirMasks) {
  for (int t = 0; t < art::kThemes; ++t) {
    SCOPED_TRACE(t);
    const QImage caves = load(QString::fromStdString(art::tileName(t, art::kCaves)));
    ASSERT_EQ(caves.size(), QSize(80, 40));
    EXPECT_GT(checkMaskPair(caves, {0, 0}, caves, {0, 20}, {80, 20}), 80 * 20 / 2);
  }
  const QImage title = load(art::kAboutTitle.name), mask = load(art::kAboutTitleMask.name);
  const int covered = checkMaskPair(title, {0, 0}, mask, {0, 0}, {113, 50});
  EXPECT_GT(covered, 400);               // there is lettering
  EXPECT_LT(covered, 113 * 50 * 2 / 3);  // and background shows round it
}

TEST(ScurryArt, CounterPicturesDifferFromStepToStep) {
  const QImage objects = load(art::kObjects.name);
  ASSERT_EQ(objects.size(), QSize(360, 20));
  auto cellAt = [&](int x) { return objects.copy(x, 0, 20, 20); };
  // bomb icon and its four counters, the block's four states, and the four gas frames
  for (const auto& group : {std::vector<int>{0, 20, 40, 60, 80}, std::vector<int>{200, 220, 240, 260},
                            std::vector<int>{140, 300, 320, 340}})
    for (std::size_t i = 0; i < group.size(); ++i)
      for (std::size_t j = i + 1; j < group.size(); ++j)
        EXPECT_NE(cellAt(group[i]), cellAt(group[j])) << "x " << group[i] << " and x " << group[j];
}

TEST(ScurryArt, CursorsAndIconsAreTransparentPicturesOfTheirSize) {
  std::set<QByteArray> seen;
  for (const art::Png& cursor : art::kCursors) {
    SCOPED_TRACE(cursor.name);
    const QImage img(scurry::ui::pngResource(QString::fromLatin1(cursor.name)));
    ASSERT_EQ(img.size(), QSize(32, 32));
    EXPECT_TRUE(img.hasAlphaChannel());
    EXPECT_EQ(qAlpha(img.pixel(0, 31)), 0);  // the corners are clear ...
    int opaqueNearHotSpot = 0;               // ... and the tool sits on the hot spot (16, 16)
    for (int y = 12; y < 21; ++y)
      for (int x = 12; x < 21; ++x) opaqueNearHotSpot += qAlpha(img.pixel(x, y)) > 0 ? 1 : 0;
    EXPECT_GT(opaqueNearHotSpot, 20);
    seen.insert(QByteArray(reinterpret_cast<const char*>(img.constBits()), static_cast<int>(img.sizeInBytes())));
  }
  EXPECT_EQ(seen.size(), std::size(art::kCursors));
  for (const art::Png& icon : {art::kIcon, art::kSmallIcon}) {
    const QImage img(scurry::ui::pngResource(QString::fromLatin1(icon.name)));
    EXPECT_EQ(img.size(), QSize(icon.width, icon.height)) << icon.name;
    EXPECT_TRUE(img.hasAlphaChannel()) << icon.name;
  }
}

std::vector<unsigned char> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(ScurryArt, TheThirteenSoundsArePcmWaveFilesUnderTheirNames) {
  ASSERT_EQ(std::size(scurry::kSounds), 13u);
  std::set<std::size_t> distinct;  // by content hash
  for (const std::string_view name : scurry::kSounds) {
    SCOPED_TRACE(name);
    const auto b = readFile(std::string(SCURRY_RUN) + "/" + std::string(name));
    ASSERT_GT(b.size(), 44u);
    auto u32 = [&](std::size_t at) {
      return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
    };
    auto u16 = [&](std::size_t at) { return static_cast<unsigned>(b[at] | b[at + 1] << 8); };
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 12), "WAVE");
    EXPECT_EQ(u32(4), b.size() - 8);
    EXPECT_EQ(std::string(b.begin() + 12, b.begin() + 16), "fmt ");
    EXPECT_EQ(u16(20), 1u);  // PCM
    const unsigned channels = u16(22), rate = u32(24), bits = u16(34);
    EXPECT_EQ(channels, 1u);
    EXPECT_EQ(bits, 16u);
    EXPECT_EQ(u32(28), rate * channels * bits / 8);
    EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
    const std::uint32_t data = u32(40);
    EXPECT_EQ(data, b.size() - 44);
    const std::uint32_t bytesPerSecond = rate * channels * bits / 8;
    const double seconds = static_cast<double>(data) / bytesPerSecond;
    EXPECT_GT(seconds, 0.05);
    EXPECT_LT(seconds, 2.0);  // short: they play during the game
    // not silent
    int peak = 0;
    for (std::size_t i = 44; i + 1 < b.size(); i += 2)
      peak = std::max(peak, std::abs(static_cast<int>(static_cast<std::int16_t>(b[i] | b[i + 1] << 8))));
    EXPECT_GT(peak, 8000);
    distinct.insert(std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(b.data()), b.size())));
  }
  EXPECT_EQ(distinct.size(), std::size(scurry::kSounds));
}

TEST(ScurryArt, HelpHasContentsAndTheMoreGamesTopic) {
  std::ifstream in(std::string(SCURRY_RUN) + "/scurry.html");
  ASSERT_TRUE(in.good());
  const std::string html{std::istreambuf_iterator<char>(in), {}};
  EXPECT_NE(html.find("<h2>Contents</h2>"), std::string::npos);
  const auto topic = html.find("name=\"topic-267\"");
  ASSERT_NE(topic, std::string::npos);
  EXPECT_NE(html.find("More games", topic), std::string::npos);
  EXPECT_NE(html.find("href=\"#topic-267\""), std::string::npos);
  for (const char* section : {"Bomb", "Gas", "Nuclear device", "Poison", "Male change", "Female change", "Block",
                              "Killer rat", "Scoring", "Keys and mouse"})
    EXPECT_NE(html.find(section), std::string::npos) << section;
  // the keys that pick tools, row by row
  const auto keys = html.find("<td>1 to 8</td>");
  ASSERT_NE(keys, std::string::npos);
  EXPECT_NE(html.find("8 killer rat", keys), std::string::npos);
}

}  // namespace

namespace {

// Builds a 2 x 2 block of ground cells (walls, or caves) from the theme's pieces by the corner
// rules, with the twelve cells around it open or closed as `ring` says (bit i = ring cell i).
// Quadrants that get no piece show the first grass tile. Returns a null image when a wall quadrant
// has tunnels on both sides but not on the diagonal: the rules then give it the edge of one side
// only, and the bank of the other side stops at the quadrant, whatever the pieces look like.
QImage composeBlock(const std::vector<QImage>& tiles, bool caves, unsigned ring) {
  // the 4 x 4 window: the block is cells (1..2, 1..2); ring cells are numbered row by row
  bool open[4][4] = {};
  int bit = 0;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      if (c >= 1 && c <= 2 && r >= 1 && r <= 2) continue;
      open[r][c] = (ring >> bit++) & 1u;
    }
  QImage block(40, 40, QImage::Format_RGB32);
  struct Q {
    int ox, oy, ax, ay, bx, by, dx, dy, all, a, b, d;
  };
  const Q qs[4] = {{0, 0, 0, -1, -1, 0, -1, -1, 15, 8, 11, 19},
                   {10, 0, 0, -1, 1, 0, 1, -1, 12, 8, 9, 16},
                   {0, 10, 0, 1, -1, 0, -1, 1, 14, 10, 11, 18},
                   {10, 10, 1, 0, 0, 1, 1, 1, 13, 9, 10, 17}};
  for (int r = 1; r <= 2; ++r)
    for (int c = 1; c <= 2; ++c)
      for (const Q& q : qs) {
        const bool a = open[r + q.ay][c + q.ax], b = open[r + q.by][c + q.bx], d = open[r + q.dy][c + q.dx];
        if (!caves && a && b && !d) return {};
        int pick = caves ? (a && b ? q.all
                            : a    ? q.a
                            : b    ? q.b
                                   : q.d)
                         : (a && b && d ? q.all
                            : a         ? q.a
                            : b         ? q.b
                            : d         ? q.d
                                        : -1);
        const int x0 = 20 * (c - 1) + q.ox, y0 = 20 * (r - 1) + q.oy;
        for (int y = 0; y < 10; ++y)
          for (int x = 0; x < 10; ++x)
            block.setPixel(
                x0 + x, y0 + y,
                pick >= 0 ? tiles[static_cast<std::size_t>(pick)].pixel(x, y) : tiles[0].pixel(q.ox + x, q.oy + y));
      }
  return block;
}

int distance(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// The worst step across the joins between quadrants: the mean colour of a 2 x 3 patch on one
// side against the patch facing it. Averaging keeps the grain of the ground small; a bank that
// stops short or jumps at a join still shows as a large step.
int worstJoin(const QImage& block) {
  auto patch = [&](int x0, int y0, int w, int h) {
    int r = 0, g = 0, b = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) {
        const QRgb p = block.pixel(x, y);
        r += qRed(p);
        g += qGreen(p);
        b += qBlue(p);
      }
    return qRgb(r / (w * h), g / (w * h), b / (w * h));
  };
  int worst = 0;
  for (int line = 10; line < 40; line += 10)
    for (int along = 0; along + 5 <= 40; ++along) {
      const int across = distance(patch(line - 2, along, 2, 5), patch(line, along, 2, 5));
      const int down = distance(patch(along, line - 2, 5, 2), patch(along, line, 5, 2));
      worst = std::max({worst, across, down});
    }
  return worst;
}

TEST(ScurryArt, EdgeAndCornerPiecesJoinWithoutASeamInEveryCombinationTheRulesMake) {
  for (int t = 0; t < art::kThemes; ++t) {
    SCOPED_TRACE(t);
    std::vector<QImage> tiles;
    tiles.reserve(art::kTileSlots);
    for (int s = 0; s < art::kTileSlots; ++s)
      tiles.push_back(load(QString::fromStdString(art::tileName(t, s))).convertToFormat(QImage::Format_RGB32));
    // what noise alone gives: plain ground joined to plain ground
    QImage plain(40, 40, QImage::Format_RGB32);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x)
        plain.setPixel(x, y, tiles[static_cast<std::size_t>((x / 10 + y / 10) % 4)].pixel(x % 10, y % 10));
    const int noise = worstJoin(plain);
    int worst[2] = {0, 0};
    for (int caves = 0; caves < 2; ++caves)
      for (unsigned ring = 0; ring < 4096; ++ring) {
        const QImage b = composeBlock(tiles, caves, ring);
        if (!b.isNull()) worst[caves] = std::max(worst[caves], worstJoin(b));
      }
    // a step a little above the grain is allowed; a broken join is far above it
    const int allowed = noise + 45;
    EXPECT_LE(worst[0], allowed) << "wall pieces";
    EXPECT_LE(worst[1], allowed) << "cave pieces";
    // a broken set, with the north edge drawn where the south edge belongs, shows its seam
    std::vector<QImage> broken = tiles;
    broken[8] = tiles[10];
    int brokenWorst = 0;
    for (unsigned ring = 0; ring < 4096; ++ring) {
      const QImage b = composeBlock(broken, false, ring);
      if (!b.isNull()) brokenWorst = std::max(brokenWorst, worstJoin(b));
    }
    EXPECT_GT(brokenWorst, allowed) << "the check would not see a seam";
  }
}

}  // namespace
