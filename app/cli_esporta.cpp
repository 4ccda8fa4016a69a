// borvak-cli esporta-btl and esporta-dxf: one beam of a project file written as a BTL
// machining list or as a DXF drawing.

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/cli_comandi.h"
#include "foundations/record.h"
#include "foundations/utils.h"
#include "model/elemento_trave.h"
#include "model/esporta_btl.h"
#include "model/esporta_dxf.h"
#include "model/geometria.h"
#include "model/progetto.h"

namespace borvak::cli {

namespace {

namespace fs = std::filesystem;

// All three fields are the raw option texts. The element number stays text so that ElementoScelto
// can report a value that is not a number. An empty out means the file name comes from the beam's
// name.
struct OpzioniEsporta {
  std::string progetto;
  std::string elemento;
  std::string out;
};

enum class Formato { Btl, Dxf };

// Labels the element by its type code; any type other than the two beams is shown as "elemento".
std::string DescriviElemento(const TElemento &e) {
  const char *tipo = e.tipo == kTipoTraveRastremata ? "trave a semplice rastremazione"
                     : e.tipo == kTipoTravePiana    ? "trave piana"
                                                    : "elemento";
  return "\"" + e.nome + "\" (" + tipo + ")";
}

/// The beam chosen with --elemento, counted from 1 as the project's list shows them.
const TElemento_Trave &ElementoScelto(const TProgetto &progetto, const std::string &testo) {
  long long n = 0;
  if (!ProvaLeggiIntero(testo, n)) {
    throw ErroreOpzioni("Valore non valido per --elemento: \"" + Eco(testo) +
                        "\" non è un numero intero.");
  }
  const std::size_t quanti = progetto.elementi.size();
  // An empty project is reported on its own, so the range message never reads "da 1 a 0".
  if (quanti == 0) {
    throw ErroreOpzioni("Il progetto non contiene elementi da esportare.");
  }
  // The unsigned cast comes only after n >= 1 has been checked. For example, with 14 elements,
  // --elemento 20 lists the first 10 and then "altri 4".
  if (n < 1 || static_cast<unsigned long long>(n) > quanti) {
    std::string elenco;
    const std::size_t mostrati = std::min<std::size_t>(quanti, 10);
    for (std::size_t i = 0; i < mostrati; ++i) {
      elenco +=
          (i ? "; " : "") + std::to_string(i + 1) + " " + DescriviElemento(*progetto.elementi[i]);
    }
    if (quanti > mostrati) {
      elenco += "; altri " + std::to_string(quanti - mostrati);
    }
    throw ErroreOpzioni("L'elemento " + Eco(testo) + " non esiste: il progetto ne contiene " +
                        std::to_string(quanti) + " (da 1 a " + std::to_string(quanti) +
                        "): " + elenco + ".");
  }
  // The number shown to the user, which starts at 1, becomes the list index, which starts at 0.
  return progetto.Trave(static_cast<std::size_t>(n - 1));
}

int EseguiEsporta(const OpzioniEsporta &o, Formato formato) {
  TProgetto progetto;
  // Reading errors are not caught here; cli_main turns them into exit code 3.
  progetto.Leggi(o.progetto);
  const TElemento_Trave &trave = ElementoScelto(progetto, o.elemento);
  // Without --out, the path is relative, so the file lands in the current folder. For example,
  // "Trave di esempio" with DXF becomes NomeFileValido("Trave di esempio.dxf").
  const fs::path file =
      o.out.empty()
          ? fs::path(NomeFileValido(trave.nome + (formato == Formato::Btl ? ".btl" : ".dxf")))
          : fs::path(o.out);
  try {
    if (formato == Formato::Btl) {
      EsportaBtl(trave, file, progetto);
    } else {
      EsportaDxf(trave, file);
    }
  } catch (const ErroreGeometria &e) {
    std::cerr << "borvak-cli: " << e.what() << "\n";
    return kEsitoCalcolo;
  }
  std::cout << "Elemento " << o.elemento << " " << DescriviElemento(trave) << " esportato in "
            << file.string() << "\n";
  return kEsitoOk;
}

void RegistraEsporta(CLI::App &app, int &esito, Formato formato) {
  // The options live in a shared_ptr so that the callback, which runs during parsing after this
  // function has returned, still owns them.
  auto opzioni = std::make_shared<OpzioniEsporta>();
  const bool btl = formato == Formato::Btl;
  CLI::App *sub = app.add_subcommand(
      btl ? "esporta-btl" : "esporta-dxf",
      btl ? "Esporta una trave del progetto come lista di lavorazione BTL per le macchine a "
            "controllo numerico."
          : "Esporta il disegno di una trave del progetto come file DXF (AutoCAD 2000, "
            "millimetri).");
  sub->group("Comandi");
  sub->footer(std::string("Senza --out il file è creato nella cartella corrente con il nome "
                          "dell'elemento e l'estensione ") +
              (btl ? "\".btl\"" : "\".dxf\"") +
              "; un file esistente è sostituito solo a scrittura completata.\nCodici d'uscita: 0 "
              "file scritto, 1 geometria della trave non valida (nulla è scritto), 2 opzioni "
              "non valide o elemento inesistente, 3 progetto, modello o file non leggibile o "
              "non scrivibile.");
  sub->add_option("progetto", opzioni->progetto, "File del progetto (.borvak)")
      ->type_name("FILE")
      ->required();
  OpzioneTesto(*sub, "--elemento", opzioni->elemento,
               "Numero dell'elemento nell'elenco del progetto, dal primo (1)", "N")
      ->required();
  OpzioneTesto(*sub, "--out", opzioni->out, "File da scrivere", "FILE");
  // The format is captured by value. esito is captured by reference, so it must outlive app.parse;
  // it is a local of main.
  sub->callback([opzioni, &esito, formato] { esito = EseguiEsporta(*opzioni, formato); });
}

} // namespace

// These wrappers give the shared registration the Registrazione signature that kComandi lists.
void RegistraEsportaBtl(CLI::App &app, int &esito) { RegistraEsporta(app, esito, Formato::Btl); }

void RegistraEsportaDxf(CLI::App &app, int &esito) { RegistraEsporta(app, esito, Formato::Dxf); }

} // namespace borvak::cli
