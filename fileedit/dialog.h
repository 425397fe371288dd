// Framed windows in the middle of the screen, over the text: the help, a
// question, a message. Each stays until a key answers it and then leaves
// the screen as it was.
#pragma once

#include <string>
#include <vector>

namespace fileedit {

enum class Dialogart { Hilfe, Frage, Fehler };

// The open dialogs in the middle of the screen again, as after a change of
// its size, each with its size and contents, in their order on top.
void DialogeZentrieren();

// Shows the lines (UTF-8; a line too long is wrapped at its blanks) under
// the title until any key, which is used up.
void DialogZeigen(Dialogart art, const std::string& titel, const std::vector<std::string>& zeilen);

// Shows the question (its lines, UTF-8) until Esc or one of the letters in
// antworten (upper case; typed in either case). Returns that letter, or 0
// for Esc.
char DialogFragen(const std::string& titel, const std::vector<std::string>& frage,
                  const char* antworten);
// Reads keys until Esc or one of the letters in antworten, as DialogFragen
// does, without a window of its own.
char AntwortLesen(const char* antworten);

// Asks for one line of text under the title, the prompt (UTF-8) before the
// field; text (code page 437) is offered for editing: typed characters go
// at its end, Backspace takes the last one away. Enter gives TRUE and the
// text as it stands; Esc gives FALSE and leaves text as it was. The lines
// of hinweis (UTF-8) stand under the field.
bool DialogEingabe(const std::string& titel, const std::string& frage, std::string& text,
                   const std::vector<std::string>& hinweis = {});

}  // namespace fileedit
