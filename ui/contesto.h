#pragma once
// What the presenters work on, handed to them instead of being looked up in process state: the
// current project and the template, the program's settings, the folder layout and the decimal
// separator of numbers shown to people. The program builds one from its globals; tests build
// their own.

#include "foundations/cartelle.h"
#include "model/progetto.h"
#include "model/programmacfg.h"

namespace borvak::ui {

struct Contesto {
  TProgetto &corrente;   ///< the project the user works on
  TProgetto &modello;    ///< the template of new projects
  TProgrammaCfg &cfg;    ///< window placement, recent projects, projects folder
  Cartelle cartelle;     ///< the program's folders (data, img, progetti, …)
  char separatore = ','; ///< decimal separator of numbers shown to people
};

} // namespace borvak::ui
