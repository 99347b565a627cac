/*
 * Looks up the layer's own words by using the `UiText` value as an index into a two-language
 * table. The language is read at each lookup, so a change takes effect the next time a string is
 * asked for. The returned pointers are to literals and stay valid after a change.
 */
#include "framework/ui/UiStrings.h"

#include <cstddef>

namespace Orbwright {

namespace {

UiLanguage g_language = UiLanguage::English;

// Some French literals are split after an accent because a hex escape takes in every hex digit
// that follows: unsplit, the "e" after \xA9 would join the escape.
struct Entry {
    const char* english;
    const char* french;
};

// In UiText order.
constexpr Entry kTexts[] = {
    {"&OK", "&OK"},
    {"Cancel", "Annuler"},
    {"&Close", "&Fermer"},
    {"&Yes", "&Oui"},
    {"&No", "&Non"},
    {"&Abort", "&Abandonner"},
    {"&Retry", "&R\xC3\xA9"
               "essayer"},
    {"&Ignore", "&Ignorer"},
    {"&Try Again", "Re&commencer"},
    {"&Continue", "Co&ntinuer"},
    {"Open", "Ouvrir"},
    {"Save", "Enregistrer"},
    {"Save As", "Enregistrer sous"},
    {"All Files (*.*)", "Tous les fichiers (*.*)"},
    {"Look in:", "Regarder dans :"},
    {"Up", "Remonter"},
    {"File name:", "Nom du fichier :"},
    {"Files of type:", "Type de fichiers :"},
    {"\nPath does not exist.\nCheck the path and try again.",
     "\nLe chemin n'existe pas.\nV\xC3\xA9rifiez le chemin et r\xC3\xA9"
     "essayez."},
    {"\nThis is a folder that cannot be opened.", "\nCe dossier ne peut pas \xC3\xAAtre ouvert."},
    {"\nFile not found.\nCheck the file name and try again.",
     "\nFichier introuvable.\nV\xC3\xA9rifiez le nom du fichier et r\xC3\xA9"
     "essayez."},
    {" already exists.\nDo you want to replace it?",
     " existe d\xC3\xA9j\xC3\xA0.\nVoulez-vous le remplacer ?"},
};
// Catches a missing or extra entry while `ReplaceQuestion` stays last in the enum; swapped entries
// would pass.
static_assert(sizeof kTexts / sizeof kTexts[0] == static_cast<size_t>(UiText::ReplaceQuestion) + 1,
              "one entry per UiText");

}  // namespace

void SetUiLanguage(UiLanguage language)
{
    g_language = language;
}
UiLanguage CurrentUiLanguage()
{
    return g_language;
}

const char* UiString(UiText text)
{
    const Entry& entry = kTexts[static_cast<size_t>(text)];
    return g_language == UiLanguage::French ? entry.french : entry.english;
}

}  // namespace Orbwright
