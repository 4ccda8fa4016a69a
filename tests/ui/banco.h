#pragma once
// A main window without a screen: a program folder of its own, the current project and the
// template, the settings, scripted toolkit stand-ins and scripted secondary windows. Editors are
// the placeholder editors, kept reachable so that a test can give them unapplied edits.

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/cartella_programma.h"
#include "model/progetto.h"
#include "model/programmacfg.h"
#include "ui/finti.h"
#include "ui/main_presenter.h"

namespace borvak::test {

class Banco {
public:
  CartellaProgramma dir;
  TProgetto corrente;
  TProgetto modello;
  TProgrammaCfg cfg{dir / "Borvak.cfg"};
  ui::MessaggiFinti messaggi;
  ui::DialoghiFinti dialoghi;
  ui::DocumentiFinti documenti;
  std::deque<ui::SceltaAvvio> avvii; ///< the start screen's answers
  int avviiMostrati = 0;
  std::deque<std::optional<int>> tipi; ///< the element type chooser's answers
  bool terminato = false;
  int editoriCreati = 0;
  ui::PresenterMain main;

  Banco()
      : main(ui::Contesto{corrente, modello, cfg, Cartelle::Da(dir.Path()), ','},
             ui::Toolkit{messaggi, dialoghi, documenti}, Finestre(), Fabbrica()) {
    cfg.prj_path = (dir / "progetti").string();
    main.termina = [this] { terminato = true; };
  }

  /// A new project with `n` flat beams named "Trave 1" …, applied: modified, nothing pending.
  void ProgettoNuovo(int n) {
    main.Nuovo();
    for (int i = 0; i < n; ++i) {
      tipi.push_back(kTipoTravePiana);
      main.NuovoElemento();
      corrente.elementi.back()->nome = "Trave " + std::to_string(i + 1);
    }
    main.Applica();
  }

  /// Writes a project with `n` flat beams to progetti/<nome> without going through the window.
  std::filesystem::path FileProgetto(const std::string &nome, int n) {
    TProgetto p;
    p.nome = nome;
    for (int i = 0; i < n; ++i) {
      p.AggiungiElemento(kTipoTravePiana);
    }
    const auto f = dir / "progetti" / nome;
    p.Salva(f);
    return f;
  }

  /// The editor open now, if any.
  ui::EditoreSegnaposto *Editore() { return dynamic_cast<ui::EditoreSegnaposto *>(main.Editore()); }

  std::vector<std::string> Recenti() const {
    return {cfg.prj_recentproject.begin(), cfg.prj_recentproject.end()};
  }

private:
  ui::FinestreMain Finestre() {
    ui::FinestreMain f;
    f.avvio = [this] {
      ++avviiMostrati;
      if (avvii.empty()) {
        return ui::SceltaAvvio{};
      }
      auto s = avvii.front();
      avvii.pop_front();
      return s;
    };
    f.sceltaElemento = [this]() -> std::optional<int> {
      if (tipi.empty()) {
        return std::nullopt;
      }
      auto t = tipi.front();
      tipi.pop_front();
      return t;
    };
    f.archivio = [](ui::Archivio) { return true; };
    return f;
  }
  ui::FabbricaEditori Fabbrica() {
    return [this](ui::AperturaEditore a) -> std::unique_ptr<ui::IEditore> {
      ++editoriCreati;
      return std::make_unique<ui::EditoreSegnaposto>(std::move(a), messaggi);
    };
  }
};

} // namespace borvak::test
