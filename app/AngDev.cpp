/*
 * Loads the graph window's form and, given an owner, attaches to it while keeping its own window
 * flags.
 */
#include "AngDev.h"

TAngDev_Form::TAngDev_Form(QWidget* owner) : TForm(QStringLiteral(":/forms/AngDev.json")) {
    if (owner != nullptr) {
        setParent(owner, windowFlags());
    }
}
