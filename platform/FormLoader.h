// Reads a window definition (a JSON resource) into a form: the window's own settings, its
// controls in creation order with their properties, and its timers.
#pragma once

#include <QString>

class TForm;

// Raises EFormDefinition when the definition cannot be read or is not well formed.
void LoadFormDefinition(TForm& form, const QString& resource);
