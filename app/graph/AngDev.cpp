/*
 * Builds the form from a JSON resource before parenting it.
 */
#include "app/graph/AngDev.h"

TAngDev_Form::TAngDev_Form(QWidget* owner)
    : TForm(QStringLiteral(":/forms/AngDev.json")), Chart1(FindComponent<TChart>("Chart1")),
      Series1(FindComponent<TFastLineSeries>("Series1")) {
    if (owner != nullptr) {
        // Plain setParent(owner) would clear the window flags and embed the form.
        setParent(owner, windowFlags());
    }
}
