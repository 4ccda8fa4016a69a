// borvak-cli esempio: writes the bundled example project, a new project from the template with
// a flat beam and a default tapered beam, each carrying a few user loads, ready for
// "borvak-cli verifica".

#include <iostream>
#include <memory>
#include <string>

#include "app/cli_comandi.h"
#include "foundations/setofloads.h"
#include "model/elemento_travepiana.h"
#include "model/elemento_traverastremata.h"
#include "model/progetto.h"

namespace borvak::cli {

namespace {

/// A user load pushing down, in the system with origin (0, y) (for the flat beam its upper
/// edge, the system the load dialogs offer as "SYS1").
TCarico CaricoUtente(double y, const std::string &nome, const std::string &cat,
                     const std::string &durata, double zi, double zf, Coefficienti intensita) {
  TCarico c;
  c.nome = nome;
  c.cat = cat;
  c.durata = durata;
  c.Zi = zi;
  c.Zf = zf;
  c.A = 90;
  c.F.K = std::move(intensita);
  c.F.Sys.Ori = {0, y};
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
      CaricoUtente(trave.H / 1000.0, "Strato di finitura", "G2", "permanente", 0, trave.l, {50}));
  trave.loads.Aggiungi(CaricoUtente(trave.H / 1000.0, "Manutenzione della copertura", "QH",
                                    "breve durata", 2, 7, {36, 12}));
  trave.loads.Aggiungi(CaricoUtente(trave.H / 1000.0, "Unità di trattamento aria", "G2",
                                    "permanente", 6.5, 6.5, {150}));
  TFunzioneLineare asse;
  asse.K = {trave.H / 1000.0};
  trave.loads.CalcolaTutti(TSetOfLoads::kModoManuali, asse);

  // The default tapered beam with the same deck: the finishing layer, a maintenance load near
  // the deep end and a duct hanger, all vertical, in the system of the straight lower edge. Like
  // the flat beam it is made deeper for a 200 daN/m² deck at 2 m spacing: 500...800 mm keeps the
  // default slope of 1.72 degrees (arctan(300 / 10000)).
  const std::size_t k = progetto.AggiungiElemento(kTipoTraveRastremata);
  auto &rastremata = static_cast<TElemento_TraveRastremata &>(*progetto.elementi[k]);
  rastremata.nome = "Trave rastremata di esempio";
  rastremata.descrizione =
      "Trave a semplice rastremazione predefinita, sezione 200 x 500...800 mm, con tre carichi "
      "aggiuntivi";
  rastremata.H1 = 500;
  rastremata.H2 = 800;
  rastremata.loads.Aggiungi(
      CaricoUtente(0, "Strato di finitura", "G2", "permanente", 0, rastremata.l, {50}));
  rastremata.loads.Aggiungi(
      CaricoUtente(0, "Manutenzione della copertura", "QH", "breve durata", 5, 9, {40}));
  rastremata.loads.Aggiungi(
      CaricoUtente(0, "Staffa della canalizzazione", "G2", "permanente", 3, 3, {120}));
  TFunzioneLineare estradosso;
  estradosso.PerDuePunti({0, rastremata.H1 / 1000.0}, {rastremata.l, rastremata.H2 / 1000.0});
  estradosso.AzzeraSistema();
  rastremata.loads.CalcolaTutti(TSetOfLoads::kModoManuali, estradosso);

  progetto.Salva(file);
  std::cout << "Progetto di esempio scritto in " << file << ": elemento 1 \"" << trave.nome
            << "\" (trave piana, " << trave.loads.Loads.size()
            << " carichi aggiuntivi), elemento 2 \"" << rastremata.nome
            << "\" (trave a semplice rastremazione, " << rastremata.loads.Loads.size()
            << " carichi aggiuntivi).\n";
  return kEsitoOk;
}

} // namespace

void RegistraEsempio(CLI::App &app, int &esito) {
  auto file = std::make_shared<std::string>();
  CLI::App *sub = app.add_subcommand(
      "esempio", "Scrive il progetto di esempio: un nuovo progetto dal modello con una trave "
                 "piana e una trave a semplice rastremazione predefinite, ciascuna con tre "
                 "carichi aggiuntivi, da verificare con \"verifica\".");
  sub->group("Comandi");
  sub->footer("Un file esistente viene sostituito.\nCodici d'uscita: 0 progetto scritto, 2 "
              "opzioni non valide, 3 file non scrivibile.");
  sub->add_option("progetto", *file, "File del progetto da scrivere (.borvak)")
      ->required()
      ->type_name("FILE");
  sub->callback([file, &esito] { esito = EseguiEsempio(*file); });
}

} // namespace borvak::cli
