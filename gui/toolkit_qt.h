#pragma once
// The Qt side of the toolkit interfaces of ui/toolkit.h: the program's message window, the file
// dialogs, a timer and the desktop's default programs (QDesktopServices, no shell).

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "ui/toolkit.h"

namespace borvak::gui {

class FinestraMessaggiQt : public ui::IFinestraMessaggi {
public:
  /// Questions are centred on `padre` (the main window), which may be null.
  explicit FinestraMessaggiQt(QWidget *padre = nullptr) : padre_(padre) {}
  void ImpostaPadre(QWidget *padre) { padre_ = padre; }

  ui::Risposta Chiedi(const std::string &testo, const std::string &conferma, ui::TipoMessaggio tipo,
                      const std::string &annulla, const std::string &rifiuta) override;
  void AvvisoBloccante(const std::string &testo, double secondi) override;
  /// A window of its own (500 × 160, centred on the screen, above the others, without taking
  /// the focus) that closes itself; questions asked meanwhile are separate windows.
  void AvvisoTemporizzato(const std::string &testo, double secondi) override;

  /// The timed notice shown now, if any (tests, screenshots).
  QWidget *AvvisoAperto() const { return avviso_; }

private:
  QPointer<QWidget> padre_;
  QPointer<QWidget> avviso_;
};

class DialoghiQt : public ui::IDialoghiFile {
public:
  explicit DialoghiQt(QWidget *padre = nullptr) : padre_(padre) {}
  void ImpostaPadre(QWidget *padre) { padre_ = padre; }
  std::optional<std::filesystem::path> Apri(const ui::RichiestaFile &richiesta) override;
  std::optional<std::filesystem::path> Salva(const ui::RichiestaFile &richiesta) override;
  std::optional<std::filesystem::path> Cartella(const std::filesystem::path &cartella) override;

private:
  QPointer<QWidget> padre_;
};

class TimerQt : public ui::ITimer {
public:
  TimerQt();
  void Avvia(int millisecondi, std::function<void()> azione) override;
  void Ferma() override;

private:
  QTimer timer_;
  std::function<void()> azione_;
};

class DocumentiQt : public ui::IApriDocumenti {
public:
  bool ApriFile(const std::filesystem::path &file) override;
  bool ApriIndirizzo(const std::string &indirizzo) override;
};

/// The filter line of a Qt file dialog: "Progetto Borvak (*.borvak)".
QString FiltroQt(const ui::FiltroFile &filtro);

} // namespace borvak::gui
