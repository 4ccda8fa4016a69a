// The layout of a report: the selected pages' regions flow their bands top to bottom on A4
// portrait sheets between the global page's header and footer, one copy of a data band per row
// of its data view, a band that does not fit starting a new sheet.

#include <algorithm>
#include <cmath>

#include "reports/modello.h"
#include "reports/pango_testo.h"

namespace borvak::report {

namespace {

// Template positions and sizes are in inches; multiplying by kPt gives the document's points.
constexpr double kPt = kPuntiPerPollice;

/// Replaces every {name} by the parameter's value; {#pagina} and {#pagine} stay for the end.
std::string SostituisciParametri(const TProgettoReport &p, const std::string &testo) {
  std::string r;
  std::size_t i = 0;
  while (i < testo.size()) {
    const std::size_t a = testo.find('{', i);
    if (a == std::string::npos) {
      r += testo.substr(i);
      break;
    }
    // A { with no } after it ends the scan, and the rest is copied as it is.
    const std::size_t b = testo.find('}', a);
    if (b == std::string::npos) {
      r += testo.substr(i);
      break;
    }
    r += testo.substr(i, a - i);
    const std::string nome = testo.substr(a + 1, b - a - 1);
    // Names starting with # are copied back with their braces for SostituisciPagine; e.g.
    // {#pagina} stays and {nome} becomes Parametro("nome").
    r += nome.starts_with('#') ? testo.substr(a, b - a + 1) : p.Parametro(nome);
    i = b + 1;
  }
  return r;
}

// Runs after layout, when the total is known. The search resumes after the inserted value so it is
// not matched again; e.g. on page 3 of 12, {#pagina}/{#pagine} becomes 3/12.
void SostituisciPagine(std::string &testo, std::size_t pagina, std::size_t pagine) {
  for (const auto &[segno, valore] :
       {std::pair{std::string("{#pagina}"), std::to_string(pagina)},
        std::pair{std::string("{#pagine}"), std::to_string(pagine)}}) {
    for (std::size_t i = testo.find(segno); i != std::string::npos;
         i = testo.find(segno, i + valore.size())) {
      testo.replace(i, segno.size(), valore);
    }
  }
}

// Trims spaces and tabs at both ends; an all-blank input gives an empty string.
std::string Rifila(std::string_view s) {
  const auto a = s.find_first_not_of(" \t");
  if (a == std::string_view::npos) {
    return {};
  }
  const auto b = s.find_last_not_of(" \t");
  return std::string(s.substr(a, b - a + 1));
}

// Lays out a report in one pass. Esegui flows the bands of each selected page's visible regions
// down the sheets, tracking the current y in y_. It then places the header and footer on every
// sheet and resolves the page numbers, and moves doc_ out at the end.
class Impaginatore {
public:
  // The last visible header and footer among the global page's children are kept; the body limits
  // leave room for their heights inside the two margins.
  explicit Impaginatore(const TProgettoReport &p) : p_(p) {
    const TComponente *g = p.PaginaGlobale();
    if (g != nullptr) {
      for (const auto &f : g->figli) {
        if (f->tipo == TTipoComponente::Intestazione && f->visibile) {
          intestazione_ = f.get();
        } else if (f->tipo == TTipoComponente::Piede && f->visibile) {
          piede_ = f.get();
        }
      }
    }
    corpoAlto_ = kMargineAlto + (intestazione_ ? intestazione_->altezza * kPt : 0);
    corpoBasso_ = doc_.altezza - kMargineBasso - (piede_ ? piede_->altezza * kPt : 0);
  }

  TDocumento Esegui() {
    for (const TComponente *pagina : p_.PagineSelezionate()) {
      // Each selected page starts a new sheet, even when the previous sheet has room.
      NuovaPagina();
      for (const auto &regione : pagina->figli) {
        if (!regione->visibile) {
          continue;
        }
        for (const auto &banda : regione->figli) {
          // A band's x is relative to its region, while its y comes from the flow.
          Banda(*banda, regione->x * kPt);
        }
      }
    }
    // The header and footer go on after all sheets exist, then every text receives its page number
    // and the total n, including the header's and footer's texts just added.
    const std::size_t n = doc_.pagine.size();
    for (std::size_t i = 0; i < n; ++i) {
      TPaginaDoc &pg = doc_.pagine[i];
      if (intestazione_) {
        Piazza(*intestazione_, 0, kMargineAlto, nullptr, pg);
      }
      if (piede_) {
        Piazza(*piede_, 0, corpoBasso_, nullptr, pg);
      }
      for (TTestoDoc &t : pg.testi) {
        SostituisciPagine(t.testo, i + 1, n);
      }
    }
    return std::move(doc_);
  }

private:
  static constexpr double kMargineAlto = 0.45 * kPt;
  static constexpr double kMargineBasso = 0.4 * kPt;

  // One row of a data view: the table and the row index, passed on to texts that read fields.
  struct Riga {
    const TTabellaDati *tabella;
    std::size_t indice;
  };

  void NuovaPagina() {
    doc_.pagine.emplace_back();
    // A new sheet starts its flow right below the header.
    y_ = corpoAlto_;
  }

  void Banda(const TComponente &banda, double xRegione) {
    if (!banda.visibile) {
      return;
    }
    if (banda.tipo == TTipoComponente::DataBanda) {
      // A data band with no view, an unknown view or an empty table places nothing, its heading
      // included.
      const TTabellaDati *t = banda.dataView.empty() ? nullptr : p_.TabellaDi(banda.dataView);
      if (t == nullptr || t->Righe() == 0) {
        return;
      }
      for (const auto &c : banda.figli) {
        if (c->tipo == TTipoComponente::Testata && c->visibile) {
          // The heading stays on the page of the first row.
          const Riga prima{t, 0};
          // The heading moves to a new sheet unless it fits there together with the first row's
          // copy of the band, each grown by its wrapped texts.
          const double h = c->altezza * kPt + Crescita(*c, nullptr) + banda.altezza * kPt +
                           Crescita(banda, &prima);
          if (y_ + h > corpoBasso_ + 0.01 && y_ > corpoAlto_ + 0.01) {
            NuovaPagina();
          }
          Colloca(*c, xRegione, nullptr);
        }
      }
      // One copy of the band per row, each with its own wrapping and page break.
      for (std::size_t r = 0; t != nullptr && r < t->Righe(); ++r) {
        const Riga riga{t, r};
        Colloca(banda, xRegione, &riga);
      }
      return;
    }
    Colloca(banda, xRegione, nullptr);
  }

  // Measures the band's grown height once, breaks the sheet if needed and passes the same pushes
  // to Piazza, so nothing is measured twice.
  void Colloca(const TComponente &banda, double xRegione, const Riga *riga) {
    const Spinte spinte = CalcolaSpinte(banda, riga);
    const double h = banda.altezza * kPt + spinte.crescita;
    // The 0.01 pt tolerance absorbs rounding. A sheet whose flow is still at the body's top is
    // never left, so a band taller than the body overflows there instead of opening sheet after
    // sheet.
    if (y_ + h > corpoBasso_ + 0.01 && y_ > corpoAlto_ + 0.01) {
      NuovaPagina();
    }
    Piazza(banda, xRegione, y_, riga, doc_.pagine.back(), &spinte);
    y_ += h;
  }

  // Plain texts only get their parameters substituted; data texts and memos evaluate their
  // expression.
  std::string Valore(const TComponente &c, const Riga *riga) const {
    if (c.tipo == TTipoComponente::Testo) {
      return SostituisciParametri(p_, c.testo);
    }
    // A data text: an expression of literals, parameters and fields joined by +.
    std::string r;
    std::size_t i = 0;
    const std::string &e = c.testo;
    while (i < e.size()) {
      // Spaces and + separate the terms; e.g. 'Trave ' + param.nome + luce gives the literal, the
      // parameter nome and the row's luce field.
      while (i < e.size() && (e[i] == ' ' || e[i] == '+')) {
        ++i;
      }
      if (i >= e.size()) {
        break;
      }
      // A quoted literal runs to the next quote, so it may contain +; an unclosed quote takes the
      // rest of the expression.
      if (e[i] == '\'') {
        const std::size_t fine = e.find('\'', i + 1);
        r += e.substr(i + 1, fine == std::string::npos ? std::string::npos : fine - i - 1);
        i = fine == std::string::npos ? e.size() : fine + 1;
        continue;
      }
      const std::size_t fine = e.find('+', i);
      const std::string termine =
          Rifila(e.substr(i, fine == std::string::npos ? e.npos : fine - i));
      i = fine == std::string::npos ? e.size() : fine;
      // The param. prefix is matched regardless of case and needs a name after it. Any other term
      // is a column of the row, giving nothing when there is no row or no such column.
      if (termine.size() > 6 && UgualeNoCase(termine.substr(0, 6), "param.")) {
        r += p_.Parametro(termine.substr(6));
      } else if (riga != nullptr) {
        if (const auto col = riga->tabella->Colonna(termine)) {
          r += riga->tabella->Cella(riga->indice, *col);
        }
      }
    }
    return r;
  }

  // Components that produce a TTestoDoc and so may wrap.
  static bool Testuale(const TComponente &c) {
    return c.tipo == TTipoComponente::Testo || c.tipo == TTipoComponente::DataTesto ||
           c.tipo == TTipoComponente::DataMemo;
  }

  /// How far the wrapped texts of a band push what lies below them: a text that needs more than
  /// its given height (else one line) moves every component whose top is below its top down by
  /// the excess, on top of how far it was moved itself.
  struct Spinte {
    std::vector<std::pair<double, double>> soglie; ///< (top of a wrapped text, push below it)
    std::vector<std::pair<const TComponente *, double>> altezze; ///< of the wrapped texts
    double crescita = 0;                                         ///< how much the band grows

    // The push at y is the largest push of any threshold strictly above it, with a 1e-9 tolerance,
    // so a text is never pushed by its own excess.
    double Di(double y) const {
      double s = 0;
      for (const auto &[ys, spinta] : soglie) {
        if (ys < y - 1e-9) {
          s = std::max(s, spinta);
        }
      }
      return s;
    }
  };

  // Measures each visible wrapping text, with its value for this row, at its width; where the
  // result exceeds the given height (or one line when that is zero), the text's top and its excess
  // are recorded. Sorted by top, each excess adds to the push the text already receives from
  // above, so growths accumulate. E.g. excesses of 10 pt at 0.2 in and 6 pt at 0.5 in give pushes
  // 10 and 16, and crescita 16.
  Spinte CalcolaSpinte(const TComponente &banda, const Riga *riga) const {
    std::vector<std::pair<double, double>> eccessi; // (top, excess), inches
    std::vector<std::pair<const TComponente *, double>> altezze;
    for (const auto &c : banda.figli) {
      if (!c->visibile || !Testuale(*c) || !c->aCapo) {
        continue;
      }
      const TFont f = p_.FontDi(*c);
      const double w = c->larghezza * kPt;
      const double h = AltezzaTesto(Valore(*c, riga), f, w, true);
      altezze.emplace_back(c.get(), h);
      const double previsto = c->altezza > 0 ? c->altezza * kPt : AltezzaRiga(f);
      if (h > previsto + 0.01) {
        eccessi.emplace_back(c->y, h - previsto);
      }
    }
    std::sort(eccessi.begin(), eccessi.end());
    Spinte s;
    s.altezze = std::move(altezze);
    for (const auto &[y, eccesso] : eccessi) {
      const double spinta = s.Di(y) + eccesso;
      s.soglie.emplace_back(y, spinta);
      s.crescita = std::max(s.crescita, spinta);
    }
    return s;
  }

  // The grown height alone, used to look ahead before placing a heading.
  double Crescita(const TComponente &banda, const Riga *riga) const {
    return CalcolaSpinte(banda, riga).crescita;
  }

  void Piazza(const TComponente &banda, double x0, double y0, const Riga *riga, TPaginaDoc &pg,
              const Spinte *date = nullptr) {
    // Pushes passed in by Colloca are reused; the header and footer are measured here.
    const Spinte spinte = date != nullptr ? *date : CalcolaSpinte(banda, riga);
    const double crescita = spinte.crescita;
    for (const auto &c : banda.figli) {
      if (!c->visibile) {
        continue;
      }
      const double x = x0 + c->x * kPt;
      // Each component moves down by the pushes of the wrapped texts above its top; positions are
      // converted from inches, pushes are already in points.
      const double y = y0 + c->y * kPt + spinte.Di(c->y);
      switch (c->tipo) {
      case TTipoComponente::Testo:
      case TTipoComponente::DataTesto:
      case TTipoComponente::DataMemo: {
        TTestoDoc t;
        t.nome = c->nome;
        t.testo = Valore(*c, riga);
        t.x = x;
        t.y = y;
        t.larghezza = c->larghezza * kPt;
        t.font = p_.FontDi(*c);
        t.allinea = c->allinea;
        t.aCapo = c->aCapo;
        t.altezza = -1;
        // A wrapped text reuses its measured height; the others are measured here.
        for (const auto &[comp, h] : spinte.altezze) {
          if (comp == c.get()) {
            t.altezza = h;
          }
        }
        if (t.altezza < 0) {
          t.altezza = AltezzaTesto(t.testo, t.font, t.larghezza, t.aCapo);
        }
        pg.testi.push_back(std::move(t));
        break;
      }
      case TTipoComponente::Linea: {
        TLineaDoc l{c->nome,          x,           y,         x0 + c->x2 * kPt,
                    y0 + c->y2 * kPt, c->spessore, c->colore, false};
        // allunga stretches a line's lower end (the larger y) by the band's growth, and a
        // rectangle's height likewise, so rules and frames follow the grown band.
        if (c->allunga) {
          (l.y2 >= l.y1 ? l.y2 : l.y1) += crescita;
        }
        pg.linee.push_back(l);
        break;
      }
      case TTipoComponente::Rettangolo:
        pg.rettangoli.push_back({c->nome, x, y, c->larghezza * kPt,
                                 c->altezza * kPt + (c->allunga ? crescita : 0), c->spessore,
                                 c->colore, c->riempimento});
        break;
      case TTipoComponente::Immagine:
        // A picture with no pixels is skipped; the others are scaled to fit the box with their
        // aspect kept, at its top-left. E.g. a 144×72 pt box and 400×100 pixels: s = min(0.36,
        // 0.72) = 0.36, drawn 144×36 pt.
        if (c->immagine && c->immagine->larghezza > 0 && c->immagine->altezza > 0) {
          const double w = c->larghezza * kPt;
          const double h = c->altezza * kPt;
          const double s = std::min(w / c->immagine->larghezza, h / c->immagine->altezza);
          pg.immagini.push_back(
              {c->nome, x, y, c->immagine->larghezza * s, c->immagine->altezza * s, c->immagine});
        }
        break;
      case TTipoComponente::Disegno:
        for (const TTratto &t : c->disegno) {
          // Texts of drawings have no box: the anchor is shifted left by the measured width for
          // right alignment (half of it for centred), and the height is one unwrapped line.
          if (t.tipo == TTratto::Tipo::Testo) {
            if (t.punti.empty()) {
              continue;
            }
            TTestoDoc testo;
            testo.testo = t.testo;
            testo.font = t.font;
            const double w = LarghezzaTesto(t.testo, t.font);
            const double ax = x + t.punti[0].x * kPt;
            testo.x = t.allinea == TAllinea::Centro   ? ax - w / 2
                      : t.allinea == TAllinea::Destra ? ax - w
                                                      : ax;
            testo.y = y + t.punti[0].y * kPt;
            testo.altezza = AltezzaTesto(t.testo, t.font, 0, false);
            pg.testi.push_back(std::move(testo));
            continue;
          }
          // Lines and polygons both become polylines in points; only a Poligono is closed.
          TPoligonoDoc poli;
          for (const TPuntoDoc &q : t.punti) {
            poli.punti.push_back({x + q.x * kPt, y + q.y * kPt});
          }
          poli.chiuso = t.tipo == TTratto::Tipo::Poligono;
          poli.spessore = t.spessore;
          poli.colore = t.colore;
          poli.riempimento = t.riempimento;
          poli.tratteggio = t.tratteggio;
          pg.poligoni.push_back(std::move(poli));
        }
        break;
      default:
        break;
      }
    }
  }

  const TProgettoReport &p_;
  TDocumento doc_;
  const TComponente *intestazione_ = nullptr;
  const TComponente *piede_ = nullptr;
  // corpoAlto_ and corpoBasso_ bound the body between the header and the footer; y_ is the top of
  // the next band on the last sheet.
  double corpoAlto_ = 0, corpoBasso_ = 0;
  double y_ = 0;
};

} // namespace

// After ControllaAperto, lays the project out and titles the document with the report's text, its
// parameters substituted; page markers in the title are left as they are.
TDocumento TProgettoReport::Impagina() const {
  ControllaAperto();
  TDocumento d = Impaginatore(*this).Esegui();
  if (report_ != nullptr) {
    d.titolo = SostituisciParametri(*this, report_->testo);
  }
  return d;
}

} // namespace borvak::report
