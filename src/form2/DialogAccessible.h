// The attribute dialog read by a screen reader: besides its name (what it
// sets and the word it edits, set as it opens), its description names the
// field, the row shown and the word's value, "Personne, inconnu. Actuellement
// troisième personne du pluriel", so the dialog is read with them whichever
// of its controls keeps the focus.
#pragma once

// Makes Qt build the dialog's interface; once, before any is asked for.
void InstallDialogAccessibility();
