/*
 * Exercises the main-window presenter through a test bench (Banco): queues on the bench supply
 * dialog results, answers and start-screen choices, and the bench records the questions, notices
 * and opened documents. Each test queues what the user would do, calls one presenter command, then
 * checks the project's elements, the title, the file name, the recent list and the recorded
 * questions. The parameterised suites cross every command that replaces or leaves a project (new,
 * open, open recent, close, exit) with each answer to the save question and each way the save can
 * end. Another suite repeats these commands with an element editor holding unapplied edits. The
 * remaining tests cover damaged and missing files, recent-list order, saving, element editing, the
 * start screen, site-data synchronisation and the help menu.
 */
#include "ui/main_presenter.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "banco.h"
#include "model/elemento_trave.h"
#include "site/comuni.h"

namespace borvak {
namespace {
namespace fs = std::filesystem;
using test::Banco;
using ui::Risposta;
using ui::SceltaAvvio;

// Collects the element names in project order, so one equality checks both the count and the order
// of a project's contents.
std::vector<std::string> Nomi(const TProgetto &p) {
  std::vector<std::string> n;
  for (const auto &e : p.elementi) {
    n.push_back(e->nome);
  }
  return n;
}

// ------------------------------------------------------------------ the modified-check

/// The recent entry (1 to 5) holding `f`, 0 when none.
int VoceRecente(const Banco &b, const fs::path &f) {
  // Scans the five recent slots; slot n lives at index n - 1, so a match at index 2 returns entry
  // 3, the number ApriRecente takes.
  for (int n = 1; n <= 5; ++n) {
    if (b.cfg.prj_recentproject[static_cast<std::size_t>(n - 1)] == f.string()) {
      return n;
    }
  }
  // The tests call this at command time rather than once, because a save puts its own file first
  // and shifts the other entries down a slot.
  return 0;
}

// The five commands that replace or leave the current project; both parameterised suites run each
// of them.
enum class Comando { nuovo, apri, apriRecente, chiudi, uscita };

// Gives each command the name used in the generated test names; the return after the switch is
// reached only for a value outside the enum.
const char *NomeComando(Comando c) {
  switch (c) {
  case Comando::nuovo:
    return "Nuovo";
  case Comando::apri:
    return "Apri";
  case Comando::apriRecente:
    return "ApriRecente";
  case Comando::chiudi:
    return "Chiudi";
  case Comando::uscita:
    return "Uscita";
  }
  return "";
}

/// How the save asked for by "Sì" goes.
enum class Salvataggio {
  nessuno,          ///< no save is asked for
  riesce,           ///< the project has a file and it is written
  dialogoAnnullato, ///< a never-saved project whose save dialog is cancelled
  inSospeso,        ///< edits are pending: the save is refused
  scritturaFallita, ///< the file cannot be written
};

// One row of the save-question table: the answer queued for the question, how the save asked for
// by that answer ends, and whether the command should then go on.
struct CasoModifiche {
  const char *nome;
  Risposta risposta;
  Salvataggio salvataggio;
  // True only for "No" and for a "Sì" whose save really wrote the file.
  bool prosegue;
};

// "Cancella" is paired with a save that would succeed, to show that the answer alone stops the
// command; the four "Sì" rows differ only in how the save ends, and only riesce goes on.
const CasoModifiche kCasiModifiche[] = {
    {"Cancella", Risposta::annulla, Salvataggio::riesce, false},
    {"No", Risposta::rifiuta, Salvataggio::nessuno, true},
    {"SiSalvato", Risposta::conferma, Salvataggio::riesce, true},
    {"SiDialogoAnnullato", Risposta::conferma, Salvataggio::dialogoAnnullato, false},
    {"SiInSospeso", Risposta::conferma, Salvataggio::inSospeso, false},
    {"SiScritturaFallita", Risposta::conferma, Salvataggio::scritturaFallita, false},
};

// Runs over the 5 × 6 = 30 pairs of command and answer case.
class ControlloModifiche : public ::testing::TestWithParam<std::tuple<Comando, CasoModifiche>> {};

// Every command that replaces or leaves a modified project asks to save it, and goes on only
// after "No" or after the file was really written.
TEST_P(ControlloModifiche, TheCommandGoesOnOnlyWhenNothingIsLost) {
  const auto [comando, caso] = GetParam();
  Banco b;
  // A second project file with three elements, the target of both open and open recent; its
  // element count tells afterwards which project is loaded.
  const fs::path altro = b.FileProgetto("altro.borvak", 3);
  // Gives the recent command an entry to open; the other slots are emptied so the search in
  // VoceRecente finds only this file.
  b.cfg.prj_recentproject = {altro.string(), "", "", "", ""};

  b.ProgettoNuovo(1); // one beam, applied: modified
  fs::path file;
  // Every case but the cancelled dialog first saves under mio.borvak, so the project has a file
  // name; the never-saved project has none, so the save asked for by "Sì" must show the dialog.
  if (caso.salvataggio != Salvataggio::dialogoAnnullato) {
    file = b.dir / "progetti" / "mio.borvak";
    // The path the save dialog will return for this Salva.
    b.dialoghi.salva.push_back(file);
    ASSERT_TRUE(b.main.Salva());
    b.corrente.elementi[0]->nome = "Modificata";
    b.main.Applica(); // nothing pending: no effect
    // Adds a flat beam through the presenter, which leaves edits pending; every case but inSospeso
    // applies them, so a successful save must write two elements, as checked at the end.
    b.tipi.push_back(kTipoTravePiana);
    b.main.NuovoElemento(); // modified and pending
    if (caso.salvataggio != Salvataggio::inSospeso) {
      b.main.Applica();
    }
  }
  if (caso.salvataggio == Salvataggio::scritturaFallita) {
    // A folder has taken the file's place: the new file cannot be renamed over it (even for
    // root).
    fs::remove(file);
    fs::create_directories(file / "occupato");
  }
  // Precondition of every case: the save question is only expected for a modified project.
  ASSERT_TRUE(b.main.Modificato());
  // Snapshots the names and title so a stopped command can be shown to have changed nothing.
  const auto nomiPrima = Nomi(b.corrente);
  const auto titoloPrima = b.main.Titolo();
  // Drops the questions and notice left by the earlier save, so index 0 below is this command's
  // first question.
  b.messaggi.domande.clear();
  b.messaggi.avvisi.clear();
  // The answer given to the save question.
  b.messaggi.risposte = {caso.risposta};
  if (caso.salvataggio == Salvataggio::dialogoAnnullato) {
    // The never-saved project's save shows the dialog, which returns nothing, as a cancelled
    // dialog does.
    b.dialoghi.salva.push_back(std::nullopt);
  }
  // Queued for the open command; the other commands leave it unused.
  b.dialoghi.apri.push_back(altro);

  switch (comando) {
  case Comando::nuovo:
    b.main.Nuovo();
    break;
  case Comando::apri:
    b.main.ApriConDialogo();
    break;
  case Comando::apriRecente:
    b.main.ApriRecente(VoceRecente(b, altro));
    break;
  case Comando::chiudi:
    b.main.ChiudiProgetto();
    break;
  case Comando::uscita:
    b.main.Uscita();
    break;
  }

  // Whatever the command and answer, the save question comes first, with the three buttons in this
  // order.
  ASSERT_FALSE(b.messaggi.domande.empty());
  EXPECT_EQ(b.messaggi.domande[0].testo, ui::kSalvareModifiche);
  EXPECT_EQ(b.messaggi.domande[0].pulsanti, (std::vector<std::string>{"Sì", "No", "Cancella"}));
  // With edits pending the save is refused, so the apply-first message is the second and last
  // question.
  if (caso.salvataggio == Salvataggio::inSospeso) {
    ASSERT_EQ(b.messaggi.domande.size(), 2u);
    EXPECT_EQ(b.messaggi.domande[1].testo, ui::kApplicareModifiche);
  }
  // A write that fails adds an alert as the second question.
  if (caso.salvataggio == Salvataggio::scritturaFallita) {
    ASSERT_EQ(b.messaggi.domande.size(), 2u);
    EXPECT_EQ(b.messaggi.domande[1].tipo, ui::TipoMessaggio::allerta);
  }
  // "Progetto Salvato" only after a real write.
  const bool salvato = !b.messaggi.avvisi.empty();
  // The "Progetto Salvato" notice appears only for a "Sì" whose save succeeds; "Cancella" paired
  // with riesce must not save anything.
  EXPECT_EQ(salvato,
            caso.salvataggio == Salvataggio::riesce && caso.risposta == Risposta::conferma);

  // A stopped command leaves the elements, title, open state and modified flag as they were, and
  // exit does not end the program.
  if (!caso.prosegue) {
    EXPECT_EQ(Nomi(b.corrente), nomiPrima);
    EXPECT_EQ(b.main.Titolo(), titoloPrima);
    EXPECT_TRUE(b.main.ProgettoAperto());
    EXPECT_TRUE(b.main.Modificato()) << "the project must still count as modified";
    EXPECT_FALSE(b.terminato);
    return;
  }
  // A command that goes on reaches its own end state and, in every branch, leaves a project that
  // no longer counts as modified.
  switch (comando) {
  case Comando::nuovo:
    EXPECT_TRUE(b.corrente.elementi.empty());
    // A new project has no file, so the title is the bare program name.
    EXPECT_EQ(b.main.Titolo(), "Borvak");
    break;
  case Comando::apri:
  case Comando::apriRecente:
    EXPECT_EQ(b.corrente.elementi.size(), 3u);
    // The title is the program name, " : " and the file name alone, without its folder.
    EXPECT_EQ(b.main.FileCorrente(), altro);
    EXPECT_EQ(b.main.Titolo(), "Borvak : altro.borvak");
    break;
  case Comando::chiudi:
    EXPECT_FALSE(b.main.ProgettoAperto());
    // Closing shows the start screen exactly once.
    EXPECT_EQ(b.avviiMostrati, 1);
    EXPECT_EQ(b.main.Titolo(), "Borvak");
    break;
  case Comando::uscita:
    EXPECT_TRUE(b.terminato);
    break;
  }
  EXPECT_FALSE(b.main.Modificato());
  // Only a successful "Sì" wrote the file; reading it back shows the original beam plus the
  // applied new one.
  if (caso.salvataggio == Salvataggio::riesce && caso.risposta == Risposta::conferma) {
    TProgetto riletto;
    riletto.Leggi(file);
    EXPECT_EQ(riletto.elementi.size(), 2u) << "the saved file holds the applied new beam";
  }
}

// Names such as Nuovo_SiSalvato come from NomeComando, an underscore and the case name.
INSTANTIATE_TEST_SUITE_P(Comandi, ControlloModifiche,
                         ::testing::Combine(::testing::Values(Comando::nuovo, Comando::apri,
                                                              Comando::apriRecente, Comando::chiudi,
                                                              Comando::uscita),
                                            ::testing::ValuesIn(kCasiModifiche)),
                         [](const auto &info) {
                           return std::string(NomeComando(std::get<0>(info.param))) + "_" +
                                  std::get<1>(info.param).nome;
                         });

TEST(MainWindow, AnUnmodifiedProjectIsLeftWithoutAQuestion) {
  // Two New commands and a close on a project never changed ask nothing; the close still shows the
  // start screen once.
  Banco b;
  b.main.Nuovo();
  b.main.Nuovo();
  b.main.ChiudiProgetto();
  EXPECT_TRUE(b.messaggi.domande.empty());
  EXPECT_EQ(b.avviiMostrati, 1);
}

// "No" to the question, then the replacement fails: the project stays, still modified.
TEST(MainWindow, AProjectKeptAfterNoStaysModified) {
  // One beam, so the project starts modified.
  Banco b;
  b.ProgettoNuovo(1);
  const fs::path danneggiato = b.dir / "progetti" / "rotto.borvak";
  std::ofstream(danneggiato) << "non è un progetto";
  // Three ways the replacement fails after "No": the open dialog cancelled, a recent entry whose
  // file is missing, and a file that is not a project.
  for (int prova = 0; prova < 3; ++prova) {
    // The answer and the first recent entry are set again on each pass, so each pass starts from
    // the same settings.
    b.messaggi.risposte = {Risposta::rifiuta};
    b.cfg.prj_recentproject[0] = (b.dir / "progetti" / "manca.borvak").string();
    if (prova == 0) {
      b.dialoghi.apri.push_back(std::nullopt); // the open dialog is cancelled
      b.main.ApriConDialogo();
    } else if (prova == 1) {
      b.main.ApriRecente(1); // the file no longer exists
    } else {
      b.dialoghi.apri.push_back(danneggiato);
      b.main.ApriConDialogo();
    }
    // Declining the save and then failing to replace the project must not clear the modified flag,
    // or the edits could later be lost without a question.
    EXPECT_TRUE(b.main.Modificato()) << prova;
    EXPECT_EQ(Nomi(b.corrente), std::vector<std::string>{"Trave 1"}) << prova;
  }
}

// ------------------------------------------------------------------ the open editor

struct CasoEditore {
  const char *nome;
  Comando comando;
};

// Runs once for each of the five commands.
class EditoreAperto : public ::testing::TestWithParam<Comando> {};

// A command that replaces or leaves the project first closes the open editor; an editor that
// holds unapplied edits asks, and "Cancella" stops the command with everything in place.
TEST_P(EditoreAperto, AnEditorThatRefusesStopsTheCommand) {
  const Comando comando = GetParam();
  Banco b;
  const fs::path altro = b.FileProgetto("altro.borvak", 3);
  b.cfg.prj_recentproject[0] = altro.string();
  b.dialoghi.apri.push_back(altro);
  // Two beams saved under mio.borvak, so before the editor opens the project counts as unmodified.
  b.ProgettoNuovo(2);
  b.dialoghi.salva.push_back(b.dir / "progetti" / "mio.borvak");
  ASSERT_TRUE(b.main.Salva());
  // Opens element 1's editor; SegnaModifica then gives it unapplied edits, which alone make the
  // project count as modified.
  b.main.ApriElemento(1);
  ASSERT_NE(b.Editore(), nullptr);
  b.Editore()->SegnaModifica();
  EXPECT_TRUE(b.main.Modificato()) << "unapplied edits count as changes";
  b.messaggi.domande.clear();
  // "Cancella" to the editor's question.
  b.messaggi.risposte = {Risposta::annulla};

  switch (comando) {
  case Comando::nuovo:
    b.main.Nuovo();
    break;
  case Comando::apri:
    b.main.ApriConDialogo();
    break;
  case Comando::apriRecente:
    b.main.ApriRecente(VoceRecente(b, altro));
    break;
  case Comando::chiudi:
    b.main.ChiudiProgetto();
    break;
  case Comando::uscita:
    // Exit goes through RichiestaChiusura, whose false keeps the window open.
    EXPECT_FALSE(b.main.RichiestaChiusura());
    break;
  }
  // Only the editor's two-button question appears; "Cancella" stops the command before any save
  // question.
  EXPECT_EQ(b.messaggi.Testi(), std::vector<std::string>{ui::kUscireSenzaSalvare});
  EXPECT_EQ(b.messaggi.domande[0].pulsanti, (std::vector<std::string>{"Sì", "Cancella"}));
  ASSERT_NE(b.Editore(), nullptr);
  EXPECT_EQ(b.main.ElementoAperto(), 1u);
  EXPECT_EQ(b.corrente.elementi.size(), 2u);
  EXPECT_EQ(b.main.Titolo(), "Borvak : mio.borvak");
  EXPECT_TRUE(b.main.ModificheInSospeso());
  EXPECT_FALSE(b.terminato);
  // The open dialog was never shown, so the command stopped before choosing a file.
  EXPECT_TRUE(b.dialoghi.richiesteApri.empty());

  // "Sì" closes the editor, its edits discarded; the project itself is unmodified, so the
  // command goes on without another question.
  b.messaggi.domande.clear();
  // "Sì" closes the editor and discards its edits; the saved project is then unmodified, so no
  // save question follows.
  b.messaggi.risposte = {Risposta::conferma};
  if (comando == Comando::uscita) {
    EXPECT_TRUE(b.main.RichiestaChiusura());
  } else if (comando == Comando::nuovo) {
    b.main.Nuovo();
    EXPECT_TRUE(b.corrente.elementi.empty());
  } else if (comando == Comando::chiudi) {
    b.main.ChiudiProgetto();
    EXPECT_FALSE(b.main.ProgettoAperto());
  } else {
    // Open and open recent both reach altro, whose three elements replace the project.
    comando == Comando::apri ? b.main.ApriConDialogo() : b.main.ApriRecente(VoceRecente(b, altro));
    EXPECT_EQ(b.corrente.elementi.size(), 3u);
  }
  // Exactly one question, the editor's; the editor is then gone.
  EXPECT_EQ(b.messaggi.domande.size(), 1u);
  EXPECT_EQ(b.main.Editore(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Comandi, EditoreAperto,
                         ::testing::Values(Comando::nuovo, Comando::apri, Comando::apriRecente,
                                           Comando::chiudi, Comando::uscita),
                         [](const auto &info) { return NomeComando(info.param); });

// Switching to another element must first close the open editor through its question.
TEST(MainWindow, SwitchingElementsAsksTheOpenEditorFirst) {
  Banco b;
  b.ProgettoNuovo(2);
  b.main.ApriElemento(0);
  EXPECT_FALSE(b.main.ModificheInSospeso()) << "opening an editor clears the pending state";
  EXPECT_EQ(b.main.TitoloScheda(), "Trave 1");
  b.Editore()->SegnaModifica();
  // Unapplied editor edits enable Applica and disable the project menu.
  EXPECT_TRUE(b.main.ApplicaAttivo());
  EXPECT_FALSE(b.main.MenuProgettoAttivo());

  // "Cancella" keeps element 0 open and selected, and no second editor is built.
  b.messaggi.risposte = {Risposta::annulla};
  b.main.ApriElemento(1);
  EXPECT_EQ(b.main.ElementoAperto(), 0u);
  EXPECT_EQ(b.main.RigaSelezionata(), 0u);
  EXPECT_EQ(b.editoriCreati, 1);

  // Clicking the open element's row only selects it again.
  b.main.ApriElemento(0);
  // Still only the earlier question: reselecting the open element asks nothing.
  EXPECT_EQ(b.messaggi.domande.size(), 1u);

  b.messaggi.risposte = {Risposta::conferma};
  // "Sì" closes editor 0 and builds a second editor for element 1; the tab title follows the
  // element's name.
  b.main.ApriElemento(1);
  EXPECT_EQ(b.main.ElementoAperto(), 1u);
  EXPECT_EQ(b.main.TitoloScheda(), "Trave 2");
  EXPECT_EQ(b.editoriCreati, 2);
}

// ------------------------------------------------------------------ open

TEST(MainWindow, ADamagedProjectChangesNothing) {
  // A good file is opened first, so the failures below can be shown to leave it in place.
  Banco b;
  const fs::path buono = b.FileProgetto("buono.borvak", 2);
  b.dialoghi.apri.push_back(buono);
  b.main.ApriConDialogo();
  ASSERT_EQ(b.corrente.elementi.size(), 2u);
  // A change made after opening; the failed opens below must neither reload nor replace it.
  b.corrente.elementi[0]->nome = "Dopo l'apertura";
  // The recent list before the failed opens, which must not add the damaged files.
  const auto recenti = b.Recenti();

  // A bzip2 stream cut short and a file that is no archive at all.
  std::string bytes;
  {
    // The bytes of the good archive, cut in half below.
    std::ifstream in(buono, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  const fs::path troncato = b.dir / "progetti" / "troncato.borvak";
  // Half of a valid archive, so the stream ends early.
  std::ofstream(troncato, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  const fs::path testo = b.dir / "progetti" / "testo.borvak";
  // Plain text, not an archive at all.
  std::ofstream(testo) << "progetto.txt\n";

  // Each damaged file gives one alert naming the file, while the elements, file name, title and
  // recent list stay as they were.
  for (const fs::path &f : {troncato, testo}) {
    b.messaggi.domande.clear();
    b.dialoghi.apri.push_back(f);
    b.main.ApriConDialogo();
    ASSERT_EQ(b.messaggi.domande.size(), 1u) << f;
    EXPECT_EQ(b.messaggi.domande[0].tipo, ui::TipoMessaggio::allerta);
    EXPECT_NE(b.messaggi.domande[0].testo.find(f.filename().string()), std::string::npos);
    EXPECT_EQ(Nomi(b.corrente), (std::vector<std::string>{"Dopo l'apertura", "Nuova trave piana"}));
    EXPECT_EQ(b.main.FileCorrente(), buono);
    EXPECT_EQ(b.main.Titolo(), "Borvak : buono.borvak");
    EXPECT_EQ(b.Recenti(), recenti);
  }
}

// One recent-list case; attesi lists positions in the starting list, so {2, 0, 1, 3, 4} means the
// third file moved to the front and the first two shifted down.
struct CasoRecenti {
  const char *nome;
  int voce;                ///< the entry opened
  std::vector<int> attesi; ///< the list after, as indices of the files before
};

class Recenti : public ::testing::TestWithParam<CasoRecenti> {};

TEST_P(Recenti, OpeningARecentEntryMovesItFirst) {
  const auto &caso = GetParam();
  Banco b;
  std::vector<std::string> file;
  // Five empty project files fill all five slots, p1 to p5 in order.
  for (int i = 1; i <= 5; ++i) {
    file.push_back(b.FileProgetto("p" + std::to_string(i) + ".borvak", 0).string());
    b.cfg.prj_recentproject[static_cast<std::size_t>(i - 1)] = file.back();
  }
  b.main.ApriRecente(caso.voce);
  std::vector<std::string> attesi;
  for (int i : caso.attesi) {
    attesi.push_back(file[static_cast<std::size_t>(i)]);
  }
  EXPECT_EQ(b.Recenti(), attesi);
  // Entry n opens the file at index n - 1 of the zero-based vector.
  EXPECT_EQ(b.main.FileCorrente(), file[static_cast<std::size_t>(caso.voce - 1)]);
  if (caso.voce == 1) {
    return; // nothing changed, nothing is written
  }
  // The settings were written at once.
  TProgrammaCfg letto(b.dir / "Borvak.cfg");
  // Reading the settings back from disk shows the new order was written, not only kept in memory.
  letto.Leggi();
  EXPECT_EQ(
      std::vector<std::string>(letto.prj_recentproject.begin(), letto.prj_recentproject.end()),
      attesi);
}

// Entry 3 gives p3, p1, p2, p4, p5; entry 5 gives p5, p1 to p4; entry 1 keeps the order.
INSTANTIATE_TEST_SUITE_P(Voci, Recenti,
                         ::testing::Values(CasoRecenti{"Terza", 3, {2, 0, 1, 3, 4}},
                                           CasoRecenti{"Quinta", 5, {4, 0, 1, 2, 3}},
                                           CasoRecenti{"Prima", 1, {0, 1, 2, 3, 4}}),
                         [](const auto &info) { return info.param.nome; });

// Entry 2 points at a missing file: after "No" to the save question a not-found message with one
// "ok" button appears, and the project keeps its beam.
TEST(MainWindow, AMissingRecentFileIsRefusedAndTheProjectStays) {
  Banco b;
  b.ProgettoNuovo(1);
  b.cfg.prj_recentproject = {"", (b.dir / "sparito.borvak").string(), "", "", ""};
  b.messaggi.risposte = {Risposta::rifiuta};
  b.main.ApriRecente(2);
  EXPECT_EQ(b.messaggi.Testi(),
            (std::vector<std::string>{ui::kSalvareModifiche, ui::kFileNonTrovato}));
  EXPECT_EQ(b.messaggi.domande[1].pulsanti, std::vector<std::string>{"ok"});
  EXPECT_EQ(Nomi(b.corrente), std::vector<std::string>{"Trave 1"});
}

// Empty slots are skipped; each shown entry keeps its 1-based slot number and shows the file name
// alone, an ampersand kept as it is.
TEST(MainWindow, TheRecentMenuShowsTheSetEntriesByFileName) {
  Banco b;
  b.cfg.prj_recentproject = {"/a/uno.borvak", "", "/b/tre & due.borvak", "", ""};
  const auto voci = b.main.VociRecenti();
  ASSERT_EQ(voci.size(), 2u);
  EXPECT_EQ(voci[0], (std::pair<int, std::string>{1, "1: uno.borvak"}));
  EXPECT_EQ(voci[1], (std::pair<int, std::string>{3, "3: tre & due.borvak"}));
}

// ------------------------------------------------------------------ save

TEST(MainWindow, ANeverSavedProjectIsProposedUnderTheFirstFreeName) {
  // progetto and progetto(1) already exist, so the first free name is progetto(2).
  Banco b;
  std::ofstream(b.dir / "progetti" / "progetto.borvak") << "x";
  std::ofstream(b.dir / "progetti" / "progetto(1).borvak") << "x";
  b.main.Nuovo();
  // A cancelled dialog: the save fails, and neither a file name nor a notice follows.
  b.dialoghi.salva.push_back(std::nullopt);
  EXPECT_FALSE(b.main.Salva());
  // The one dialog request carries the proposed path, the folder, the button text, the default
  // extension and a single filter.
  ASSERT_EQ(b.dialoghi.richiesteSalva.size(), 1u);
  const auto &r = b.dialoghi.richiesteSalva[0];
  EXPECT_EQ(r.nome, b.dir / "progetti" / "progetto(2).borvak");
  EXPECT_EQ(r.cartella, b.dir / "progetti");
  EXPECT_EQ(r.pulsante, "Salva");
  EXPECT_EQ(r.estensione, "borvak");
  ASSERT_EQ(r.filtri.size(), 1u);
  EXPECT_EQ(r.filtri[0].descrizione, "Progetto Borvak");
  EXPECT_EQ(r.filtri[0].modelli, std::vector<std::string>{"*.borvak"});
  EXPECT_TRUE(b.main.FileCorrente().empty());
  EXPECT_TRUE(b.messaggi.avvisi.empty());

  // The chosen name without extension takes ".borvak"; the file is written and listed first.
  b.dialoghi.salva.push_back(b.dir / "progetti" / "casa");
  EXPECT_TRUE(b.main.Salva());
  EXPECT_EQ(b.main.FileCorrente(), b.dir / "progetti" / "casa.borvak");
  EXPECT_TRUE(fs::is_regular_file(b.dir / "progetti" / "casa.borvak"));
  EXPECT_EQ(b.main.Titolo(), "Borvak : casa.borvak");
  EXPECT_EQ(b.Recenti()[0], (b.dir / "progetti" / "casa.borvak").string());
  ASSERT_EQ(b.messaggi.avvisi.size(), 1u);
  // The save notice starts with a newline, lasts one second and does not block.
  EXPECT_EQ(b.messaggi.avvisi[0].testo, "\nProgetto Salvato");
  EXPECT_EQ(b.messaggi.avvisi[0].secondi, 1);
  EXPECT_FALSE(b.messaggi.avvisi[0].bloccante);
}

TEST(MainWindow, SavingIsRefusedWhileEditsArePending) {
  Banco b;
  b.main.Nuovo();
  b.tipi.push_back(kTipoTravePiana);
  b.main.NuovoElemento();
  EXPECT_TRUE(b.main.ModificheInSospeso());
  EXPECT_TRUE(b.main.Modificato());
  // Both Salva and SalvaConNome refuse in the same way: a one-button alert, and no save dialog.
  for (int i = 0; i < 2; ++i) {
    b.messaggi.domande.clear();
    EXPECT_FALSE(i == 0 ? b.main.Salva() : b.main.SalvaConNome());
    ASSERT_EQ(b.messaggi.domande.size(), 1u);
    EXPECT_EQ(b.messaggi.domande[0].testo, ui::kApplicareModifiche);
    EXPECT_EQ(b.messaggi.domande[0].pulsanti, std::vector<std::string>{"Ok"});
    EXPECT_EQ(b.messaggi.domande[0].tipo, ui::TipoMessaggio::allerta);
    EXPECT_TRUE(b.dialoghi.richiesteSalva.empty());
  }
  // Opening an editor clears the state, and so does Applica.
  b.main.ApriElemento(0);
  EXPECT_FALSE(b.main.ModificheInSospeso());
  b.Editore()->SegnaModifica();
  b.main.Applica();
  EXPECT_FALSE(b.main.ModificheInSospeso());
  b.dialoghi.salva.push_back(b.dir / "progetti" / "p.borvak");
  // With nothing pending the save goes through.
  EXPECT_TRUE(b.main.Salva());
}

TEST(MainWindow, AFailedSaveKeepsTheFileNameAndSaysSo) {
  Banco b;
  b.ProgettoNuovo(1);
  const fs::path buono = b.dir / "progetti" / "p.borvak";
  b.dialoghi.salva.push_back(buono);
  ASSERT_TRUE(b.main.Salva());
  b.corrente.elementi[0]->nome = "Cambiata";
  b.messaggi.avvisi.clear();

  // Save as into a folder that does not exist.
  b.dialoghi.salva.push_back(b.dir / "manca" / "q.borvak");
  // The write into a missing folder fails with an alert, no notice follows, and the file name and
  // the first recent entry stay on the earlier file.
  EXPECT_FALSE(b.main.SalvaConNome());
  ASSERT_EQ(b.messaggi.domande.size(), 1u);
  EXPECT_EQ(b.messaggi.domande[0].tipo, ui::TipoMessaggio::allerta);
  EXPECT_NE(b.messaggi.domande[0].testo.find("Impossibile salvare"), std::string::npos);
  EXPECT_TRUE(b.messaggi.avvisi.empty());
  EXPECT_EQ(b.main.FileCorrente(), buono);
  EXPECT_EQ(b.Recenti()[0], buono.string());
}

// A cancelled save-as on a named project drops its name, and the title falls back to the bare
// program name.
TEST(MainWindow, CancellingSaveAsLeavesTheProjectWithoutAName) {
  Banco b;
  b.ProgettoNuovo(0);
  b.dialoghi.salva.push_back(b.dir / "progetti" / "p.borvak");
  ASSERT_TRUE(b.main.Salva());
  b.dialoghi.salva.push_back(std::nullopt);
  EXPECT_FALSE(b.main.SalvaConNome());
  EXPECT_TRUE(b.main.FileCorrente().empty());
  EXPECT_EQ(b.main.Titolo(), "Borvak");
  // The next Save asks for a name again.
  b.dialoghi.salva.push_back(std::nullopt);
  b.main.Salva();
  // Three dialog requests: the first save, the cancelled save-as, and this save.
  EXPECT_EQ(b.dialoghi.richiesteSalva.size(), 3u);
}

// ------------------------------------------------------------------ elements

TEST(MainWindow, NewDuplicateAndDeleteElements) {
  // Duplicate and delete are disabled while the project has no elements.
  Banco b;
  b.main.Nuovo();
  EXPECT_FALSE(b.main.DuplicaCancellaAttivi());
  // A type choice that returns nothing adds no element and leaves the project unmodified.
  b.tipi = {std::nullopt};
  b.main.NuovoElemento();
  EXPECT_TRUE(b.corrente.elementi.empty());
  EXPECT_FALSE(b.main.Modificato());

  // Types are taken in queue order, one per NuovoElemento.
  b.tipi = {kTipoTraveRastremata, kTipoTravePiana};
  b.main.NuovoElemento();
  b.main.NuovoElemento();
  ASSERT_EQ(b.corrente.elementi.size(), 2u);
  EXPECT_TRUE(b.main.DuplicaCancellaAttivi());
  const auto righe = b.main.Righe();
  ASSERT_EQ(righe.size(), 2u);
  // Rows carry the element's type code, and the thumbnail path is built from it, e.g. 200 gives
  // img/elementi/200_t.bmp.
  EXPECT_EQ(righe[0].tipo, 100);
  EXPECT_EQ(righe[1].tipo, 200);
  EXPECT_EQ(righe[1].immagine, b.dir / "img" / "elementi" / "200_t.bmp");

  // A 120-character name shows in the row cut to 100 characters, while the element keeps it whole.
  b.corrente.elementi[1]->nome = std::string(120, 'x');
  b.corrente.elementi[1]->descrizione = "Trave di colmo";
  EXPECT_EQ(b.main.Righe()[1].nome.size(), 100u);

  // Duplicate copies the selected element whole, its name included.
  b.main.SelezionaRiga(1);
  b.main.DuplicaElemento();
  ASSERT_EQ(b.corrente.elementi.size(), 3u);
  EXPECT_EQ(b.corrente.elementi[2]->tipo, 200);
  EXPECT_EQ(b.corrente.elementi[2]->nome, std::string(120, 'x'));
  EXPECT_EQ(b.corrente.elementi[2]->descrizione, "Trave di colmo");
  // Duplicating leaves edits pending.
  EXPECT_TRUE(b.main.ModificheInSospeso());

  // Delete acts on the selected row (the last one here) after "Sì".
  b.main.SelezionaRiga(2);
  // "No" keeps all three elements.
  b.messaggi.risposte = {Risposta::rifiuta};
  b.main.EliminaElemento();
  EXPECT_EQ(b.corrente.elementi.size(), 3u);
  EXPECT_EQ(b.messaggi.domande.back().testo, ui::kConfermaEliminazione);
  EXPECT_EQ(b.messaggi.domande.back().pulsanti, (std::vector<std::string>{"Sì", "No"}));
  b.main.SelezionaRiga(2);
  b.messaggi.risposte = {Risposta::conferma};
  b.main.EliminaElemento();
  ASSERT_EQ(b.corrente.elementi.size(), 2u);
  // The duplicate at index 2 is gone; the original with the description moves to nothing, staying
  // at index 1, and index 0 is untouched.
  EXPECT_EQ(b.corrente.elementi[1]->descrizione, "Trave di colmo");
  EXPECT_EQ(b.corrente.elementi[0]->tipo, 100);
}

// Delete first asks to confirm, then must close the open editor; "Cancella" there keeps all three
// elements and the editor on element 0.
TEST(MainWindow, DeleteStopsWhenTheOpenEditorRefusesToClose) {
  Banco b;
  b.ProgettoNuovo(3);
  b.main.ApriElemento(0);
  b.Editore()->SegnaModifica();
  b.main.SelezionaRiga(2);
  b.messaggi.risposte = {Risposta::conferma, Risposta::annulla};
  b.main.EliminaElemento();
  EXPECT_EQ(b.messaggi.Testi(),
            (std::vector<std::string>{ui::kConfermaEliminazione, ui::kUscireSenzaSalvare}));
  EXPECT_EQ(Nomi(b.corrente), (std::vector<std::string>{"Trave 1", "Trave 2", "Trave 3"}));
  EXPECT_EQ(b.main.ElementoAperto(), 0u);

  // Two "Sì" answers, one to confirm the delete and one to discard the editor's edits; the third
  // beam goes and the editor closes.
  b.messaggi.risposte = {Risposta::conferma, Risposta::conferma};
  b.main.SelezionaRiga(2);
  b.main.EliminaElemento();
  EXPECT_EQ(Nomi(b.corrente), (std::vector<std::string>{"Trave 1", "Trave 2"}));
  EXPECT_EQ(b.main.Editore(), nullptr);
  EXPECT_FALSE(b.main.ElementoAperto());
}

TEST(MainWindow, ApplyWritesTheEditorsCopyBack) {
  Banco b;
  b.ProgettoNuovo(2);
  b.main.ApriElemento(1);
  // The editor's element is a separate object from the project's, so edits stay out of the project
  // until Applica.
  TElemento *copia = b.main.Editore()->Elemento();
  ASSERT_NE(copia, nullptr);
  ASSERT_NE(copia, b.corrente.elementi[1].get());
  copia->nome = "Trave di colmo";
  copia->descrizione = "Nuova descrizione";
  EXPECT_EQ(b.corrente.elementi[1]->nome, "Trave 2") << "editors work on a copy";
  b.Editore()->SegnaModifica();
  // Applica copies the editor's copy into the project, updating the row and tab title and clearing
  // the pending and unapplied state; the project stays modified.
  b.main.Applica();
  EXPECT_EQ(b.corrente.elementi[1]->nome, "Trave di colmo");
  EXPECT_EQ(b.main.Righe()[1].descrizione, "Nuova descrizione");
  EXPECT_EQ(b.main.TitoloScheda(), "Trave di colmo");
  EXPECT_FALSE(b.main.ModificheInSospeso());
  EXPECT_FALSE(b.Editore()->ModificheNonApplicate());
  EXPECT_TRUE(b.main.Modificato());
  // Nothing pending: closing asks nothing.
  EXPECT_TRUE(b.main.ChiudiEditore());
  EXPECT_TRUE(b.messaggi.domande.empty());
}

// ------------------------------------------------------------------ start and exit

TEST(MainWindow, TheStartScreensChoices) {
  // Slot 2 of the recent list holds a two-element project for the open-recent choice.
  Banco b;
  const fs::path f = b.FileProgetto("a.borvak", 2);
  b.cfg.prj_recentproject[1] = f.string();

  // An empty choice opens nothing; the file menu items stay disabled and there are no rows.
  b.avvii = {SceltaAvvio{}};
  b.main.PrimaAttivazione();
  EXPECT_FALSE(b.main.ProgettoAperto());
  EXPECT_FALSE(b.main.VociFileAttive());
  EXPECT_TRUE(b.main.Righe().empty());

  // A "nuovo" choice opens an unnamed project.
  b.avvii = {SceltaAvvio{SceltaAvvio::Tipo::nuovo, {}, 0}};
  b.main.PrimaAttivazione();
  EXPECT_TRUE(b.main.ProgettoAperto());
  EXPECT_EQ(b.main.Titolo(), "Borvak");

  // Each later choice is queued before ChiudiProgetto, which shows the start screen again; entry 2
  // opens f and moves it to the front of the recent list.
  b.avvii = {SceltaAvvio{SceltaAvvio::Tipo::apriRecente, {}, 2}};
  b.main.ChiudiProgetto();
  EXPECT_EQ(b.main.FileCorrente(), f);
  EXPECT_EQ(b.corrente.elementi.size(), 2u);
  EXPECT_EQ(b.Recenti()[0], f.string());

  // An "apri" choice carries the path itself.
  b.avvii = {SceltaAvvio{SceltaAvvio::Tipo::apri, f, 0}};
  b.main.ChiudiProgetto();
  EXPECT_EQ(b.main.FileCorrente(), f);

  // "esci" ends the program; five screens were shown, two by PrimaAttivazione and three by
  // ChiudiProgetto.
  b.avvii = {SceltaAvvio{SceltaAvvio::Tipo::esci, {}, 0}};
  b.main.ChiudiProgetto();
  EXPECT_TRUE(b.terminato);
  EXPECT_EQ(b.avviiMostrati, 5);
}

TEST(MainWindow, TheTemplateAndTheSettingsAreReadAtStart) {
  Banco b;
  b.modello.comune = "Firenze";
  b.modello.nome = "Dal modello";
  // The template is saved and then changed in memory, so Avvio must read the saved name back.
  SalvaProgettoModello(b.modello);
  b.modello.nome = "Altro";
  b.cfg.clientwidth = "800";
  b.cfg.clientheight = "900";
  // The stored width 800 comes back as 1024, while the height 900 is kept.
  b.cfg.Salva();
  const TStatoFinestra s = b.main.Avvio();
  EXPECT_EQ(b.modello.nome, "Dal modello");
  EXPECT_EQ(s.larghezza, 1024);
  EXPECT_EQ(s.altezza, 900);
  // A new project takes its name and municipality from the template.
  b.main.Nuovo();
  EXPECT_EQ(b.corrente.nome, "Dal modello");
  EXPECT_EQ(b.corrente.comune, "Firenze");
}

TEST(MainWindow, TheProjectLightNeedsNameNumberSectionAndDate) {
  // A new project is not complete; number and section alone are still not enough, and setting the
  // date completes it.
  Banco b;
  b.main.Nuovo();
  EXPECT_FALSE(b.main.ProgettoCompleto());
  b.corrente.numero = "12";
  b.corrente.sezionale = "A";
  EXPECT_FALSE(b.main.ProgettoCompleto());
  b.corrente.dataprogetto = "01/02/26";
  EXPECT_TRUE(b.main.ProgettoCompleto());
}

// ------------------------------------------------------------------ site data

TEST(MainWindow, SynchronisationOfTheSiteData) {
  Banco b;
  b.main.Nuovo();
  TProgetto &p = b.corrente;
  p.altitudine = 120;
  p.alfasx = 20;
  p.alfadx = 25;
  p.latitudine = 43.1;
  p.longitudine = 11.2;
  // From the project: altitude and slopes go to both the snow and wind data, and the coordinates
  // to the site data.
  b.main.Sincronizza(ui::Sincronizzazione::progetto);
  EXPECT_EQ(std::vector<double>({p.cn.alt, p.cv.alt, p.cn.alfasx, p.cv.alfasx, p.cn.alfadx,
                                 p.cv.alfadx, p.cs.lat, p.cs.lon}),
            std::vector<double>({120, 120, 20, 20, 25, 25, 43.1, 11.2}));
  p.cn.alt = 300;
  p.cn.alfasx = 30;
  p.cn.alfadx = 31;
  // From snow: its altitude and slopes go to the project and to the wind data.
  b.main.Sincronizza(ui::Sincronizzazione::neve);
  EXPECT_EQ(
      std::vector<double>({p.altitudine, p.cv.alt, p.alfasx, p.cv.alfasx, p.alfadx, p.cv.alfadx}),
      std::vector<double>({300, 300, 30, 30, 31, 31}));
  p.cv.alt = 400;
  p.cv.alfasx = 10;
  p.cv.alfadx = 11;
  // From wind: likewise to the project and to the snow data.
  b.main.Sincronizza(ui::Sincronizzazione::vento);
  EXPECT_EQ(
      std::vector<double>({p.altitudine, p.cn.alt, p.alfasx, p.cn.alfasx, p.alfadx, p.cn.alfadx}),
      std::vector<double>({400, 400, 10, 10, 11, 11}));
}

TEST(MainWindow, TheWindWindowEditsACopyAndMayReachTheElements) {
  Banco b;
  b.ProgettoNuovo(2);
  b.corrente.altitudine = 200;
  std::string titolo;
  bool conElementi = false;
  // The callback gets a copy of the wind data, the window title and whether the elements may be
  // reached; annullato leaves the project's altitude at 200.
  b.main.ApriVento([&](TCVento &copia, const std::string &t, bool e) {
    titolo = t;
    conElementi = e;
    EXPECT_EQ(copia.alt, 200) << "the project's altitude reaches the window";
    copia.alt = 350;
    copia.zona = 3;
    return ui::EsitoSito::annullato;
  });
  EXPECT_EQ(titolo, "Borvak - PROGETTO - Carico Vento");
  EXPECT_TRUE(conElementi);
  EXPECT_EQ(b.corrente.altitudine, 200);

  // confermatoSuElementi writes the copy back: the altitude reaches the project and the snow data,
  // the zone reaches beam 1's wind data, and edits become pending.
  b.main.ApriVento([&](TCVento &copia, const std::string &, bool) {
    copia.alt = 350;
    copia.zona = 3;
    return ui::EsitoSito::confermatoSuElementi;
  });
  EXPECT_EQ(b.corrente.altitudine, 350);
  EXPECT_EQ(b.corrente.cn.alt, 350);
  EXPECT_EQ(b.corrente.Trave(1).cv.zona, 3);
  EXPECT_TRUE(b.main.ModificheInSospeso());
  // Refused while edits are pending.
  bool aperta = false;
  // With edits pending the window callback is never called, and the apply-first message is shown.
  b.main.ApriVento([&](TCVento &, const std::string &, bool) {
    aperta = true;
    return ui::EsitoSito::annullato;
  });
  EXPECT_FALSE(aperta);
  EXPECT_EQ(b.messaggi.domande.back().testo, ui::kApplicareModifiche);
}

TEST(MainWindow, TheSnowWindowTakesTheZoneOfTheProjectsMunicipality) {
  Banco b;
  // Copies the table into the bench's data folder, where the municipality lookup reads it.
  fs::copy_file(fs::path(BORVAK_DATI) / "008.bvtb", b.dir / "data" / "008.bvtb");
  b.ProgettoNuovo(1);
  b.corrente.regione = "Lombardia";
  b.corrente.provincia = "Sondrio";
  b.corrente.comune = "Sondrio";
  // Resets the zone, so the window's copy can only get the expected zone from the lookup.
  b.corrente.cn.zona = -1;
  // The expected zone, from the same lookup on the same table.
  const auto zona = ZonaNeveComune("Lombardia", "Sondrio", "Sondrio", b.dir / "data" / "008.bvtb");
  std::string titolo;
  b.main.ApriNeve([&](TCNeve &copia, const std::string &t, bool) {
    titolo = t;
    EXPECT_EQ(copia.zona, zona);
    copia.alfasx = 22;
    // confermato applies to the project only: the slope reaches the project and the wind data but
    // not beam 0.
    return ui::EsitoSito::confermato;
  });
  EXPECT_EQ(titolo, "Borvak - PROGETTO - Carico Neve");
  EXPECT_EQ(b.corrente.cn.zona, zona);
  EXPECT_EQ(b.corrente.alfasx, 22);
  EXPECT_EQ(b.corrente.cv.alfasx, 22);
  EXPECT_NE(b.corrente.Trave(0).cn.alfasx, 22) << "only on request do the elements follow";
  EXPECT_TRUE(b.main.Modificato());
  EXPECT_TRUE(b.main.ModificheInSospeso());
}

// ------------------------------------------------------------------ help menu

TEST(MainWindow, TheManualAndTheWebSiteSayWhenNothingOpensThem) {
  // With no manuale.pdf in the folder, Guida reports the missing file and opens nothing.
  Banco b;
  b.main.Guida();
  ASSERT_EQ(b.messaggi.domande.size(), 1u);
  EXPECT_NE(b.messaggi.domande[0].testo.find("manuale.pdf"), std::string::npos);
  EXPECT_TRUE(b.documenti.aperti.empty());

  // Once the file exists it goes to the document opener, and no message is added.
  std::ofstream(b.dir / "manuale.pdf") << "%PDF-1.4";
  b.main.Guida();
  EXPECT_EQ(b.documenti.aperti, std::vector<std::string>{(b.dir / "manuale.pdf").string()});
  EXPECT_EQ(b.messaggi.domande.size(), 1u);

  // When the opener fails, SitoWeb adds a message naming the address.
  b.documenti.riesce = false;
  b.main.SitoWeb("https://example.org");
  EXPECT_EQ(b.messaggi.domande.size(), 2u);
  EXPECT_NE(b.messaggi.domande[1].testo.find("https://example.org"), std::string::npos);
}

} // namespace
} // namespace borvak
