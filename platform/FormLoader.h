// Reads a window definition (a JSON resource) into a form: the window's own settings, its
// controls in creation order with their properties, and its timers.
#pragma once

#include <QString>

class TForm;

// Raises std::runtime_error when the definition cannot be read or names an unknown kind.
void LoadFormDefinition(TForm& form, const QString& resource);
