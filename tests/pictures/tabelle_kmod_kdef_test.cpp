// The kmod and kdef pictures, from which the timber record dialog picks a material by a click:
// material i must fill band i exactly, and the figures drawn in a band must be the shipped
// table's rows of that material.

#include "disegni.h"
#include "foundations/aree_immagine.h"
#include "tables/kdef.h"
#include "tables/kmod.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <pugixml.hpp>
#include <tuple>
#include <vector>

namespace borvak {
namespace {

using test::kImg;

struct Tabella {
  const char *immagine;
  int altezza;
  std::vector<int> limiti; // first row of band 0, then the exclusive upper bound of each band
};

const Tabella kKmod{"kmod.png", 455, {37, 93, 150, 169, 207, 245, 283, 340, 359, 397, 454}};
const Tabella kKdef{"kdef.png", 417, {37, 55, 74, 131, 150, 169, 207, 245, 302, 378, 416}};

constexpr QRgb kFondoA = 0xffffffff;
constexpr QRgb kFondoB = 0xffeef3f8;
constexpr QRgb kRiga = 0xffc4ccd4;
constexpr QRgb kTestata = 0xffdfe7ef;

std::string Numero(double v) {
  if (v == 0) {
    return "–";
  }
  char s[16];
  std::snprintf(s, sizeof s, "%.2f", v);
  std::string t = s;
  t[t.find('.')] = ',';
  return t;
}

// The bands of the click-area list and the picture's pixels: a header down to row 36, then
// band i from its first row (a rule) to its last, in colours alternating from band to band.
void ControllaBande(const Tabella &t) {
  SCOPED_TRACE(t.immagine);
  const QImage img = test::Carica(kImg / t.immagine);
  ASSERT_FALSE(img.isNull());
  EXPECT_EQ(img.height(), t.altezza);
  const auto aree = AreeImmagini::Leggi(kImg / kFileAreeImmagini).Di(t.immagine);
  ASSERT_EQ(aree.size(), 10u);
  const int x = img.width() - 3;
  EXPECT_EQ(img.pixel(x, 36), kTestata);
  for (int i = 0; i < 10; ++i) {
    const int y0 = t.limiti[i];
    const int y1 = t.limiti[i + 1];
    EXPECT_EQ(aree[i],
              (AreaImmagine{t.immagine, std::to_string(i), 342, y0, img.width() - 342, y1 - y0}));
    EXPECT_EQ(img.pixel(x, y0), kRiga) << "banda " << i;
    const int fino = i == 9 ? t.altezza : y1;
    for (int y = y0 + 1; y < fino; ++y) {
      ASSERT_EQ(img.pixel(x, y), i % 2 == 0 ? kFondoA : kFondoB) << "banda " << i << " y " << y;
    }
  }
}

TEST(TabelleKmodKdef, EachMaterialFillsItsBandExactly) {
  ControllaBande(kKmod);
  ControllaBande(kKdef);
}

// The numbers drawn in the picture: (material, service class, duration) -> text and row.
struct Cella {
  std::string testo;
  double y;
  double x;
};

std::map<std::tuple<int, int, int>, Cella> Celle(const char *immagine,
                                                 std::map<int, std::string> &nomi) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_file(test::Disegno(immagine).c_str())) << immagine;
  std::map<std::tuple<int, int, int>, Cella> celle;
  for (const auto &n : doc.select_nodes("//text[@data-materiale]")) {
    const pugi::xml_node t = n.node();
    const auto chiave =
        std::make_tuple(t.attribute("data-materiale").as_int(), t.attribute("data-classe").as_int(),
                        t.attribute("data-durata").as_int(-1));
    EXPECT_TRUE(celle.count(chiave) == 0) << immagine << ": cella ripetuta";
    celle[chiave] = {t.child_value(), t.attribute("y").as_double(), t.attribute("x").as_double()};
  }
  for (const auto &n : doc.select_nodes("//text[@data-nome]")) {
    nomi[n.node().attribute("data-nome").as_int()] = n.node().child_value();
  }
  return celle;
}

void NellaBanda(const Tabella &t, int m, const Cella &c) {
  EXPECT_GT(c.y, t.limiti[m]) << t.immagine << " materiale " << m;
  EXPECT_LT(c.y, t.limiti[m + 1]) << t.immagine << " materiale " << m;
  EXPECT_GT(c.x, 342) << t.immagine << " materiale " << m;
}

TEST(TabelleKmodKdef, TheKmodBandsShowTheShippedRows) {
  const TCKmod kmod = TCKmod::Standard(BORVAK_DATA_DIR);
  ASSERT_FALSE(kmod.Righe().empty());
  std::map<int, std::string> nomi;
  const auto celle = Celle(kKmod.immagine, nomi);
  EXPECT_EQ(celle.size(), 10u * 3 * 5);
  for (int m = 0; m < 10; ++m) {
    for (int classe = 1; classe <= 3; ++classe) {
      const TKmod *riga = kmod.Cerca(m, classe);
      if (riga) {
        EXPECT_EQ(nomi[m], riga->materiale);
      }
      for (int d = 0; d < 5; ++d) {
        const auto it = celle.find({m, classe, d});
        ASSERT_NE(it, celle.end()) << m << " " << classe << " " << d;
        EXPECT_EQ(it->second.testo, riga ? Numero(riga->kmod[d]) : "–")
            << "materiale " << m << " classe " << classe << " durata " << d;
        NellaBanda(kKmod, m, it->second);
      }
    }
  }
}

TEST(TabelleKmodKdef, TheKdefBandsShowTheShippedRows) {
  TCKdef kdef;
  kdef.LeggiStandard(BORVAK_DATA_DIR);
  std::map<int, std::string> nomi;
  const auto celle = Celle(kKdef.immagine, nomi);
  EXPECT_EQ(celle.size(), 10u * 3);
  for (int m = 0; m < 10; ++m) {
    const TKdef *riga = kdef.Cerca(m);
    ASSERT_NE(riga, nullptr) << m;
    EXPECT_EQ(nomi[m], riga->materiale);
    for (int classe = 1; classe <= 3; ++classe) {
      const auto it = celle.find({m, classe, -1});
      ASSERT_NE(it, celle.end()) << m << " " << classe;
      EXPECT_EQ(it->second.testo, Numero(riga->kdef[classe - 1]))
          << "materiale " << m << " classe " << classe;
      NellaBanda(kKdef, m, it->second);
    }
  }
}

} // namespace
} // namespace borvak
