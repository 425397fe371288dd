/*
 * Turns one constant table of keys into two kinds of text: a usage text for a given program,
 * wrapped to a fixed width, and the lines of a help window in two columns. Both walk the table
 * from top to bottom, so the order of its rows is the order on the screen. Padding and wrapping
 * measure in characters rather than bytes, since the German texts hold umlauts that take two bytes
 * in UTF-8. Apart from the constant table nothing is shared, so the functions can be called in any
 * order.
 */
#include "editor/tastenliste.h"

#include <algorithm>

namespace editor {

namespace {

// F1 and Esc have two rows each, one per program, because their effect differs; the program bits
// keep them apart. A row with Daneben set joins the window line of the last row shown before it,
// so a row with a Kurz text put between such a pair gives it another partner.
constexpr TastenEintrag Eintraege[] = {
    {"Pfeiltasten",
     "ein Zeichen nach links oder rechts (bis Spalte 1000), eine Zeile hoch oder runter",
     "Zeichen, Zeile", false, "Left, Right, Up, Down",
     "one character left or right (up to column 1000); one line up or down", Beide},
    {"Strg-Links/Rechts",
     "zum vorigen oder zum nächsten Wort (Buchstaben A bis Z und Ziffern; in kavor-edit auch "
     "die anderen Buchstaben der Codepage 437: ä, ö, ü, ß, é, α …)",
     "Wort", true, "Ctrl-Left, Ctrl-Right",
     "to the previous or next word (letters A to Z and digits; in `kavor-edit` the other "
     "letters of code page 437 too: ä, ö, ü, ß, é, α …)",
     Beide},
    {"Pos1, Ende",
     "Pos1: ans erste Zeichen nach dem Einzug (im Einzug bleibt der Cursor stehen); Ende: "
     "hinter das Zeilenende (höchstens eine Spalte hinter die Eingabegrenze)",
     "Zeilenanfang, -ende", false, "Home, End",
     "Home: to the first non-blank of the line; inside the indentation the cursor stays where "
     "it is. End: behind the end of the line (at most one column behind the input limit)",
     Beide},
    {"Strg-Pos1/Ende", "in die erste oder die letzte Zeile des Textes, in derselben Spalte",
     "Textanfang, -ende", true, "Ctrl-Home, Ctrl-End",
     "to the first or the last line of the text, in the same column", Beide},
    {"Bild auf/ab", "eine Fensterhöhe hoch oder runter", "Seite", false, "PgUp, PgDn",
     "one window height up or down", Beide},
    {"Strg-Bild auf/ab", "den Text um eine Zeile rollen", "Text rollen", true,
     "Ctrl-PgUp, Ctrl-PgDn", "scroll the text one row", Beide},
    {"Zeichen",
     "am Cursor eingeben, bis zur Eingabegrenze: jedes Zeichen der Codepage 437 von 32 bis "
     "255, auch das Haus (127), als UTF-8 getippt",
     nullptr, false, "characters",
     "typed at the cursor, up to the input limit: every code page 437 character from 32 to "
     "255, ⌂ (127) among them, typed as UTF-8",
     Beide},
    {"Einfg",
     "zwischen Einfügen (Insert im oberen Rahmen) und Überschreiben (Override im "
     "unteren Rahmen) wechseln",
     "Einfügen/Überschreiben", false, "Ins",
     "switch between \"Insert\" (top frame) and \"Override\" (bottom frame)", Beide},
    {"Enter",
     "die Zeile am Cursor teilen; die neue behält den Einzug (ein eingefügter Zeilenumbruch "
     "nicht)",
     "Zeile teilen", false, "Enter",
     "split the line at the cursor; the new line keeps the indentation (a pasted line break "
     "does not, see Terminals)",
     Beide},
    {"Strg-Y", "die Zeile entfernen", "Zeile entfernen", true, "Ctrl-Y", "remove the current line",
     Beide},
    {"Entf, Rück",
     "Entf: das Zeichen unter dem Cursor löschen, hinter dem Zeilenende die nächste Zeile "
     "anfügen; Rück: das Zeichen links vom Cursor löschen, in Spalte 1 die Zeile an die vorige "
     "anfügen",
     "Zeichen unter dem Cursor, links davon löschen", false, "Del, Backspace",
     "Del: delete the character under the cursor; behind the end, join the next line. "
     "Backspace: delete the character left of the cursor; in column 1, reach into the previous "
     "line",
     Beide},
    {"F2", "die Eingabegrenze auf die Spalte des Cursors setzen", "Eingabegrenze setzen", false,
     "F2", "set the input limit to the cursor column", Beide},
    {"F7, F8",
     "den Absatz ab der Zeile des Cursors innerhalb der Eingabegrenze formatieren: F7 im "
     "Flattersatz, F8 im Blocksatz",
     "Absatz formatieren", true, "F7, F8",
     "reformat the paragraph from the cursor's line within the input limit: F7 ragged right, "
     "F8 justified",
     Beide},
    {"Strg-K",
     "mit den Bewegungstasten einen Block ab dem Cursor markieren (weiß auf schwarz); dann "
     "kopiert C ihn in die Ablage, Y löscht ihn, Esc bricht ab",
     "mit den Bewegungstasten Block markieren; C kopiert, Y löscht", false,
     "Ctrl-K, then a movement key",
     "mark a block from the cursor (shown white on black); then C copies it into the block "
     "store, Y deletes it, Esc cancels",
     Beide},
    {"Strg-K C",
     "die Ablage als ganze Zeilen am Cursor einfügen: die Zeile wird am Cursor geteilt, die "
     "Zeilen der Ablage kommen dazwischen",
     "Ablage einfügen", false, "Ctrl-K C",
     "insert the block store at the cursor as whole lines: the line is split at the cursor and "
     "the stored lines go in between",
     Beide},
    {"Strg-K Y", "die Ablage leeren", "Ablage leeren", true, "Ctrl-K Y", "empty the block store",
     Beide},
    {"F9", "den letzten Schritt rückgängig machen", "Rückgängig", false, "F9", "undo the last step",
     Dateieditor},
    {"Alt-F9", "den rückgängig gemachten Schritt wiederholen", "Wiederholen", true, "Alt-F9",
     "redo the step undone", Dateieditor},
    {"F5", "einen Text suchen (Groß und klein gelten gleich); der letzte wird angeboten", "Suchen",
     false, "F5", "find a text (case ignored); the last one is offered", Dateieditor},
    {"F6", "das nächste Vorkommen suchen", "Weitersuchen", true, "F6", "find the next occurrence",
     Dateieditor},
    {"Alt-F5", "suchen und ersetzen, mit Rückfrage bei jedem Vorkommen (J, N, A, Esc)",
     "Suchen und ersetzen", false, "Alt-F5", "replace, asking at each occurrence (J, N, A, Esc)",
     Dateieditor},
    {"Strg-Q A, F, S, W", "wie Alt-F5, F5, Alt-F10, Alt-F9 (wo das Terminal diese nicht liefert)",
     "wie Alt-F5, F5, Alt-F10, Alt-F9", false, "Ctrl-Q A, F, S, W",
     "the same as Alt-F5, F5, Alt-F10, Alt-F9, for terminals that do not deliver these",
     Dateieditor},
    {"F10", "speichern", "Speichern", false, "F10", "save", Dateieditor},
    {"Alt-F10", "unter einem anderen Namen speichern; von da an wird diese Datei bearbeitet",
     "Speichern unter", true, "Alt-F10",
     "save under another name, which is the file edited from then on", Dateieditor},
    {"Esc", "beenden; bei ungespeicherten Änderungen mit Rückfrage", "Beenden", false, "Esc",
     "end; asks first if changes are unsaved", Dateieditor},
    {"F1", "die Tasten zeigen, und was eine anstehende Warnung bedeutet", "diese Hilfe", false,
     "F1", "show the keys, and what a pending warning means", Dateieditor},
    {"Strg-Z", "das Programm anhalten (weiter mit fg)", "anhalten", true, "Ctrl-Z",
     "suspend the program (the shell's `fg` brings it back)", Beide},
    {"F1", "nichts; der Hinweis F1=HELP bleibt stehen", nullptr, false, "F1",
     "nothing; the \"F1=HELP\" hint stays", Demo},
    {"Esc", "Editor und Programm beenden, ohne zu speichern", nullptr, false, "Esc",
     "end the editor and the program; nothing is saved", Demo},
};

constexpr std::size_t Breite = 80;         // of a usage text
// Counts the two blanks of indentation, so a key name of up to 17 characters, such as
// "Strg-Links/Rechts", still leaves the gap of two before its effect.
constexpr std::size_t TastenSpalte = 21;   // where the effects begin in a usage text
constexpr std::size_t FensterTaste = 13;   // help window: the key column
// A left half of up to 33 characters keeps the right key in this column; a longer one pushes it to
// the right.
constexpr std::size_t FensterRechts = 35;  // help window: where the right key begins
constexpr std::size_t FensterRechtsTaste = 19;

// The text padded with blanks to the width, and at least by two.
std::string Auffuellen(std::string text, std::size_t breite) {
  const std::size_t n = Zeichenzahl(text);
  // Testing n + 2 first keeps the unsigned breite - n from wrapping round. For width 13, "F2" gets
  // 11 blanks, while "Strg-Q A, F, S, W" with its 17 characters gets two and its text starts
  // further right.
  text.append(n + 2 > breite ? 2 : breite - n, ' ');
  return text;
}

// Appends the line and the words of text behind it, breaking where a word
// would pass the width; continuation lines begin at the column einzug.
void Umbrechen(std::string& aus, std::string zeile, std::string_view text, std::size_t einzug) {
  std::size_t breite = Zeichenzahl(zeile);
  // The line handed in already ends with its padding, so the first word follows without a
  // separating blank, just as after a break.
  bool leer = true;  // no word on the line yet
  while (!text.empty()) {
    // Without a further blank find gives npos, and the minimum makes the rest of the text the last
    // word.
    const std::size_t ende = std::min(text.find(' '), text.size());
    const std::string_view wort = text.substr(0, ende);
    // Takes the blank away together with the word; after the last word there is none, and
    // remove_prefix must not go past the end.
    text.remove_prefix(std::min(ende + 1, text.size()));
    const std::size_t w = Zeichenzahl(wort);
    // Exactly 80 still fits: at width 70 a word of 9 characters stays, one of 10 goes to the next
    // line. A word too long for any line is written whole, because an empty line is never broken.
    if (!leer && breite + 1 + w > Breite) {
      aus += zeile + "\n";
      zeile.assign(einzug, ' ');
      breite = einzug;
      leer = true;
    }
    if (!leer) {
      zeile += ' ';
      ++breite;
    }
    zeile += wort;
    breite += w;
    leer = false;
  }
  // The last line is still pending here; with an empty text this writes the key alone.
  aus += zeile + "\n";
}

}  // namespace

// The span points into the constant table and stays valid as long as the program runs.
std::span<const TastenEintrag> Tastenliste() {
  return Eintraege;
}

bool Bietet(const TastenEintrag& e, Programm p) {
  // One common bit is enough: a row for Beide (3) matches Demo (1), a row for Dateieditor (2) does
  // not.
  return (e.Programme & p) != 0;
}

std::size_t Zeichenzahl(std::string_view utf8) {
  return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    // Continuation bytes have the form 10xxxxxx and are left out, so "ü" with two bytes and "…"
    // with three count as one each. The input is not checked for being valid UTF-8.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

std::string TastenHilfetext(Programm p) {
  std::string aus;
  for (const TastenEintrag& e : Eintraege) {
    if (Bietet(e, p)) {
      // The same column serves as padding and as indentation, so continuation lines stand exactly
      // under the start of the effect.
      Umbrechen(aus, Auffuellen("  " + std::string(e.Taste), TastenSpalte), e.Wirkung,
                TastenSpalte);
    }
  }
  return aus;
}

std::vector<std::string> TastenFenster() {
  std::vector<std::string> zeilen;
  for (const TastenEintrag& e : Eintraege) {
    // Kurz has to be tested before it is appended below, as a null pointer must not be added to a
    // string.
    if (!Bietet(e, Dateieditor) || e.Kurz == nullptr) {
      continue;
    }
    // Without a line to join, the key opens one of its own, since back() needs a non-empty vector.
    if (e.Daneben && !zeilen.empty()) {
      // "Pfeiltasten" with its text takes 27 characters, so 8 blanks follow; "Strg-Links/Rechts"
      // then begins after 35 characters and its text "Wort" after 54.
      zeilen.back() = Auffuellen(zeilen.back(), FensterRechts) +
                      Auffuellen(e.Taste, FensterRechtsTaste) + e.Kurz;
    } else {
      zeilen.push_back(Auffuellen(e.Taste, FensterTaste) + e.Kurz);
    }
  }
  return zeilen;
}

}  // namespace editor
