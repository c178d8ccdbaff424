// The text under which a definition is listed in both dialogs, in the chosen language: the
// standard one's for definition 0 whatever its name, otherwise the definition's number and name,
// or the text for no name when it has none.
#pragma once
#include "dialogs/ui_text.h"
#include "settings/shared_settings.h"

UiText DefinitionLabel(int index, const KeyDefinition& definition);
