// borvak-cli esempio: writes the bundled example project, a new project from the template with
// a default flat beam carrying a few user loads, ready for "borvak-cli verifica".

#include <iostream>
#include <memory>
#include <string>

#include "app/cli_comandi.h"
#include "foundations/setofloads.h"
#include "model/elemento_travepiana.h"
#include "model/progetto.h"

namespace borvak::cli {

namespace {

/// A user load on the beam's upper edge (the system the load dialogs offer as "SYS1"), pushing
/// down.
TCarico CaricoUtente(const TElemento_Travepiana &trave, const std::string &nome,
                     const std::string &cat, const std::string &durata, double zi, double zf,
                     Coefficienti intensita) {
  TCarico c;
  c.nome = nome;
  c.cat = cat;
  c.durata = durata;
  c.Zi = zi;
  c.Zf = zf;
  c.A = 90;
  c.F.K = std::move(intensita);
  c.F.Sys.Ori = {0, trave.H / 1000.0};
  c.manuale = true;
  c.acronimo.clear();
  return c;
}

int EseguiEsempio(const std::string &file) {
  // A new project as the program makes one: the factory defaults, then the template's data.
  TProgetto modello;
  CaricaProgettoModello(modello);
  TProgetto progetto;
  progetto.Reimposta();
  modello.CopiaDatiIn(progetto);
  progetto.nome = "Progetto di esempio";
  progetto.descrizione = {"Copertura in legno lamellare: trave di colmo di esempio.",
                          "Progetto scritto da borvak-cli esempio."};

  const std::size_t i = progetto.AggiungiElemento(kTipoTravePiana);
  auto &trave = static_cast<TElemento_Travepiana &>(*progetto.elementi[i]);
  trave.nome = "Trave di esempio";
  trave.descrizione = "Trave piana predefinita, sezione 200 x 600 mm, con tre carichi aggiuntivi";
  // The default section (200 x 450) does not carry a 200 daN/m² deck at 2 m spacing over 10 m;
  // 600 mm is the depth an engineer would choose for it.
  trave.H = 600;
  // A finishing layer over the whole beam, maintenance on the roof between 2 and 7 m growing
  // from 60 to 120 daN/m, and an air handling unit at 6.5 m.
  trave.loads.Aggiungi(
      CaricoUtente(trave, "Strato di finitura", "G2", "permanente", 0, trave.l, {50}));
  trave.loads.Aggiungi(
      CaricoUtente(trave, "Manutenzione della copertura", "QH", "breve durata", 2, 7, {36, 12}));
  trave.loads.Aggiungi(
      CaricoUtente(trave, "Unità di trattamento aria", "G2", "permanente", 6.5, 6.5, {150}));
  TFunzioneLineare asse;
  asse.K = {trave.H / 1000.0};
  trave.loads.CalcolaTutti(TSetOfLoads::kModoManuali, asse);

  progetto.Salva(file);
  std::cout << "Progetto di esempio scritto in " << file << ": elemento 1 \"" << trave.nome
            << "\" (trave piana, " << trave.loads.Loads.size() << " carichi aggiuntivi).\n";
  return kEsitoOk;
}

} // namespace

void RegistraEsempio(CLI::App &app, int &esito) {
  auto file = std::make_shared<std::string>();
  CLI::App *sub = app.add_subcommand(
      "esempio", "Scrive il progetto di esempio: un nuovo progetto dal modello con una trave "
                 "piana predefinita e tre carichi aggiuntivi, da verificare con \"verifica\".");
  sub->group("Comandi");
  sub->footer("Un file esistente viene sostituito.\nCodici d'uscita: 0 progetto scritto, 2 "
              "opzioni non valide, 3 file non scrivibile.");
  sub->add_option("progetto", *file, "File del progetto da scrivere (.borvak)")
      ->required()
      ->type_name("FILE");
  sub->callback([file, &esito] { esito = EseguiEsempio(*file); });
}

} // namespace borvak::cli
