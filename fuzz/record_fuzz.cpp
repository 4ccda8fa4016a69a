// Record files: a key=value file read as a record of every field kind and as an array of reals.
// Reading may only throw the project's input/output and conversion errors, and what a read
// keeps must survive a write and a second read unchanged.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ambiente.h"
#include "foundations/errors.h"
#include "foundations/record.h"

namespace {

using namespace borvak;

struct Campi {
  std::int32_t intero = 0;
  std::int64_t lungo = 0;
  double reale = 0;
  bool booleano = false;
  bool booleanoNoCase = false;
  std::string testo;
  std::string corto;

  template <class Self, class V> static void Descrivi(Self &self, V &v) {
    v.Intero("i", self.intero);
    v.Intero("n", self.lungo);
    v.Reale("r", self.reale);
    v.Reale("Zi", self.reale);
    v.Booleano("b", self.booleano);
    v.BooleanoNoCase("c", self.booleanoNoCase);
    v.Testo("t", self.testo);
    v.Testo("nome", self.testo);
    v.Testo("s", self.corto, 10);
  }
};

Campi Carica(const std::filesystem::path &file) {
  Campi c;
  RecordLoader l;
  Campi::Descrivi(c, l);
  l.Leggi(file);
  return c;
}

std::string Testo(const std::filesystem::path &file) {
  std::string s;
  for (const auto &riga : LeggiRighe(file)) {
    s += riga;
    s += '\n';
  }
  return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const auto &dir = fuzz::Cartella();
  const auto file = dir / "record.txt";
  fuzz::ScriviInput(file, data, size);

  try {
    // Written and read back, a record reaches a fixed point by the second copy: the first
    // trip may still round reals to 15 significant digits and trim the blanks that cutting a
    // short string left at its end; after that the writer must keep exactly what the reader
    // accepted.
    Campi campi = Carica(file);
    std::string copie[3];
    for (int i = 0; i < 3; ++i) {
      const auto copia = dir / ("copia" + std::to_string(i) + ".txt");
      RecordWriter w(copia);
      Campi::Descrivi(campi, w);
      w.Chiudi();
      copie[i] = Testo(copia);
      campi = Carica(copia);
    }
    if (copie[1] != copie[2]) {
      std::fprintf(stderr, "Seconda copia:\n%s\nTerza copia:\n%s\n", copie[1].c_str(),
                   copie[2].c_str());
      std::abort();
    }
  } catch (const IoError &) {
  } catch (const ConversionError &) {
  }

  try {
    const RecordReader reader(file);
    for (const auto &riga : reader.Righe()) {
      double v = 0;
      (void)ProvaLeggiReale(riga.valore, v);
      (void)LeggiReale(riga.valore);
      (void)LeggiBooleanoNoCase(riga.valore);
      (void)NomeSottofile(file, riga.chiave);
    }
  } catch (const IoError &) {
  }

  try {
    (void)LeggiArrayReali(file);
  } catch (const IoError &) {
  } catch (const ConversionError &) {
  }
  return 0;
}
