// Writes the seeds of the decoder, loader and renderer targets from the
// tables of their unit tests: the inputs of the key decoder's cases, the
// file contents of the loader's cases, and for each terminal kind of the
// renderer's test a picture sequence like its editor cases; the loader's
// files for the round trip too; and the seeds of the find and replace
// target and of the journal target from their own few cases. (The editor
// target's seeds come from the scenario runner, see tests/hilfe/fall_bytes.h.)
//
//   korpus_erzeugen <repository> <korpus directory>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "ansi.h"
#include "bildfolge.h"
#include "hilfe/fall_bytes.h"
#include "suchfall.h"

namespace {

// Reads the whole file as bytes, line ends and UTF-8 untouched. A file that cannot be opened ends
// the program with 1, so callers need not test for it; seeds written before that stay on the disk.
std::string Lesen(const std::string& pfad) {
  std::ifstream datei(pfad, std::ios::binary);
  if (!datei) {
    std::fprintf(stderr, "korpus_erzeugen: %s fehlt\n", pfad.c_str());
    std::exit(1);
  }
  return {std::istreambuf_iterator<char>(datei), {}};
}

// The part of a source between the line that opens a table and its "};".
std::string Tabelle(const std::string& quelle, const std::string& anfang) {
  // The result begins with the opening text itself. An unknown opening gives an empty string,
  // hence no seeds and exit code 1 from main.
  const std::size_t a = quelle.find(anfang);
  // The line break in the pattern ties the end to a "};" at the start of a line, so one inside an
  // indented row does not cut the table short. If none is found, substr runs to the end of the
  // source.
  const std::size_t e = quelle.find("\n};", a);
  return a == std::string::npos ? std::string() : quelle.substr(a, e - a);
}

// isxdigit is defined only for unsigned char values and EOF, and the sources may hold bytes above
// 127.
bool Hex(char c) {
  return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// The string literals at i, adjacent ones joined, a wrapping S(...) and a
// suffix s taken along; i then stands behind them. FALSE when i does not
// start with a literal.
bool Literale(const std::string& q, std::size_t& i, std::string& wert) {
  // Works on C++ source text, not on compiled strings, so escapes must be decoded here. The lambda
  // moves the caller's i, which only goes forward; after a FALSE it may already stand behind
  // blanks or "S(".
  auto leer = [&] {
    while (i < q.size() && std::isspace(static_cast<unsigned char>(q[i]))) {
      ++i;
    }
  };
  leer();
  const bool klammer = q.compare(i, 2, "S(") == 0;
  i += klammer ? 2 : 0;
  bool eines = false;
  wert.clear();
  // Blanks are skipped before each test, so literals on successive lines join as in C++: "ab"
  // followed by "c" gives abc.
  while (leer(), i < q.size() && q[i] == '"') {
    eines = true;
    for (++i; i < q.size() && q[i] != '"'; ++i) {
      // Escapes are handled before the loop looks for the closing quote again, so \" does not end
      // the literal.
      if (q[i] != '\\') {
        wert += q[i];
        continue;
      }
      const char c = q[++i];
      if (c == 'x') {
        int z = 0;
        // A hex escape takes as many digits as follow, as in C++: \x84rger stops at the r, and 8 *
        // 16 + 4 gives byte 132. This is why sources split a literal when a hex digit is to follow
        // as text.
        while (Hex(q[i + 1])) {
          z = z * 16 + std::stoi(std::string(1, q[++i]), nullptr, 16);
        }
        wert += static_cast<char>(z);
      } else if (c >= '0' && c <= '7') {
        int z = c - '0';
        // An octal escape has at most three digits, the first already in z: \033 goes 0, 3, 3 * 8
        // + 3 = 27. In \0334 the 4 is left as text.
        for (int k = 0; k < 2 && q[i + 1] >= '0' && q[i + 1] <= '7'; ++k) {
          z = z * 8 + (q[++i] - '0');
        }
        wert += static_cast<char>(z);
      } else {
        // The two strings run in parallel: the letter's position in von is that of its character
        // in nach, so n at 0 gives a line feed.
        const std::string von = "nrtab\\\"'", nach = "\n\r\t\a\b\\\"'";
        wert += nach[von.find(c)];
      }
    }
    ++i;
    if (i < q.size() && q[i] == 's') {
      ++i;
    }
  }
  if (klammer) {
    leer();
    ++i;  // the closing bracket
  }
  leer();
  // Tells whether a literal was there, not whether it had content: "" returns TRUE with an empty
  // wert and so can become an empty seed.
  return eines;
}

// Returns the number of seeds handed over, which main prints and tests for zero.
int Schreiben(const std::string& ordner, const std::vector<std::string>& saaten) {
  for (const std::string& s : saaten) {
    testhilfe::SaatSchreiben(ordner, s);
  }
  return static_cast<int>(saaten.size());
}

// Fall{<literals>, ...}: the input when it is literals alone.
std::vector<std::string> Tastenfaelle(const std::string& quelle) {
  std::vector<std::string> saaten;
  // The search goes on one character behind the last hit whether or not that case was usable, so
  // an input built by an expression costs only its own seed.
  for (std::size_t a = quelle.find("Fall{"); a != std::string::npos;
       a = quelle.find("Fall{", a + 1)) {
    // Five is the length of "Fall{".
    std::size_t i = a + 5;
    std::string wert;
    // A comma must follow directly; in Fall{"a" + x, ...} the literal is only part of the input
    // and the case is dropped.
    if (Literale(quelle, i, wert) && quelle[i] == ',') {
      saaten.push_back(wert);
    }
  }
  return saaten;
}

// {"Name", <literals>, {...}}: the file contents.
std::vector<std::string> Ladefaelle(const std::string& tabelle) {
  std::vector<std::string> saaten;
  for (std::size_t a = tabelle.find("{\""); a != std::string::npos;
       a = tabelle.find("{\"", a + 1)) {
    std::size_t i = a + 1;
    std::string name, wert;
    // The ++i steps over the comma behind the name, and is reached only once that comma has been
    // seen. The closing ", {" makes sure the contents ended with the literals.
    if (Literale(tabelle, i, name) && tabelle[i] == ',' && Literale(tabelle, ++i, wert) &&
        tabelle.compare(i, 3, ", {") == 0) {
      saaten.push_back(wert);
    }
  }
  return saaten;
}

// {"name", farben, bce, einfuegen, loeschen, zeilen, bereich, ...}: the
// editor's screen, a cursor move, a status digit, a character typed and
// deleted again, a new page, the text scrolled, the text moved in bands
// told to the renderer, a window raised, then everything shown anew.
std::vector<std::string> Bildfaelle(const std::string& tabelle) {
  using namespace fuzz;
  const std::string wahr = R"(,\s*(true|false))";
  const std::regex zeile(R"(\{"\w+",\s*(\d+))" + wahr + wahr + wahr + wahr + wahr);
  std::vector<std::string> saaten;
  for (std::sregex_iterator m(tabelle.begin(), tabelle.end(), zeile), e; m != e; ++m) {
    const AnsiBytes art = AnsiWieImTest(std::stoi((*m)[1]), (*m)[2] == "true", (*m)[3] == "true",
                                        (*m)[4] == "true", (*m)[5] == "true", (*m)[6] == "true");
    const std::uint8_t text = 0x70, status = 0x30;
    const std::vector<std::uint8_t> schritte = {art[0],
                                                art[1],
                                                art[2],
                                                art[3],
                                                Ganz | OhneZeigen,
                                                0,
                                                7,
                                                Cursor,
                                                20,
                                                5,
                                                1,
                                                Cursor,
                                                21,
                                                5,
                                                1,
                                                Zellen,
                                                8,
                                                0,
                                                '3',
                                                status,
                                                Einfuegen | OhneZeigen,
                                                5,
                                                21,
                                                57,
                                                0,
                                                'x',
                                                text,
                                                Cursor,
                                                22,
                                                5,
                                                1,
                                                Entfernen | OhneZeigen,
                                                5,
                                                21,
                                                57,
                                                0,
                                                ' ',
                                                text,
                                                Cursor,
                                                21,
                                                5,
                                                1,
                                                Ganz,
                                                0,
                                                8,
                                                Ganz,
                                                1,
                                                0,
                                                Band,
                                                1,
                                                22,
                                                0xFF,
                                                ' ',
                                                text,
                                                Band | OhneZeigen,
                                                11,
                                                12,
                                                1,
                                                ' ',
                                                text,
                                                Zellen,
                                                8,
                                                0,
                                                '4',
                                                status,
                                                Rechteck | OhneZeigen,
                                                20,
                                                8,
                                                39,
                                                7,
                                                0xB3,
                                                0x1E,
                                                Cursor,
                                                20,
                                                5,
                                                0,
                                                Vergessen,
                                                Zeilenrest,
                                                12,
                                                40,
                                                0x07};
    saaten.emplace_back(schritte.begin(), schritte.end());
  }
  return saaten;
}

// The find and replace target's seeds: the cases that made its rules, over
// its alphabet.
std::vector<std::string> Suchfaelle() {
  using fuzz::Suchfall;
  const Suchfall faelle[] = {
      {.Text = {{"xx"}, {"AB ab"}}, .Muster = "ab", .Ersatz = "AB"},
      {.Text = {{"aaaaaaaaaaa", 90}, {"aaaaaaaaaa", 100}, {"aa", 3}}, .Muster = "a", .Ersatz = "b"},
      {.Text = {{"ab ab ab"}}, .Cursor = 3, .Muster = "ab", .Ersatz = "zab"},
      {.Text = {{"aaaa"}}, .Cursor = 1, .Muster = "aa", .Ersatz = "Z", .Einzeln = true},
      {.Text = {{"zzzzzzzzzza", 90}, {"a"}}, .Muster = "A", .Ersatz = "bbbbb", .Einzeln = true},
      {.Text = {{"\x84"
                 "b \x8E"
                 "B"},
                {"\x9A\x81"}},
       .Muster = "\x8E"
                 "b",
       .Ersatz = "\x81"},
      {.Text = {{"a a a "}}, .Cursor = 2, .Muster = "a ", .Ersatz = ""},
      {.Text = {{"ab1zZ", 128}, {"zab1"}}, .Zeile = 1, .Muster = "Zab1", .Ersatz = "1"},
  };
  std::vector<std::string> saaten;
  for (const Suchfall& f : faelle) {
    saaten.push_back(fuzz::SuchfallBytes(f));
  }
  return saaten;
}

// The journal target's seeds: a mode byte (bit 0 overwrite, bits 1-3 a
// budget level, then its byte), the line count, each line as its length
// and letters, pattern and replacement the same way, then the commands by
// their index in the target's table.
std::vector<std::string> Journalfaelle() {
  return {
      // Backspace, Del, a movement and a blank on three lines.
      {"\x00\x02\x03\x00\x01\x02\x02\x01\x00\x01\x00\x00\x01\x05\x07\x06\x0d\x02", 18},
      // Overwrite mode and the reformatting.
      {"\x01\x01\x04\x00\x02\x00\x01\x00\x00\x04\x00\x08\x09\x0a\x0f\x0a", 16},
      // Blocks marked, copied, moved and inserted, then replace-all.
      {"\x00\x03\x03\x00\x01\x03\x01\x00\x01\x03\x02\x02\x01\x01\x01\x01\x18\x1a"
       "\x16\x1b\x17\x0b",
       22},
      // Blocks, Enter, replace-all and F7 under a small budget.
      {"\x02\x10\x03\x02\x00\x01\x03\x01\x00\x01\x03\x02\x02\x01\x01\x01\x01\x18\x1a"
       "\x16\x1b\x05\x05\x0b\x09",
       25},
  };
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "Aufruf: korpus_erzeugen <Repository> <Korpusordner>\n");
    return 2;
  }
  const std::string quelle = std::string(argv[1]) + "/tests/", ziel = std::string(argv[2]) + "/";
  const int tasten =
      Schreiben(ziel + "tastendecoder", Tastenfaelle(Lesen(quelle + "tastendecoder_test.cpp")));
  const std::vector<std::string> dateien =
      Ladefaelle(Tabelle(Lesen(quelle + "laden_test.cpp"), "const LadeFall faelle[]"));
  const int laden = Schreiben(ziel + "laden", dateien);
  Schreiben(ziel + "rundreise", dateien);
  const int bild = Schreiben(
      ziel + "bildausgabe",
      Bildfaelle(Tabelle(Lesen(quelle + "bildausgabe_test.cpp"), "constexpr Art Arten[]")));
  const int suchen = Schreiben(ziel + "suchen", Suchfaelle());
  const int journal = Schreiben(ziel + "journal", Journalfaelle());
  std::printf("%d Tastenfaelle, %d Ladefaelle, %d Terminalarten, %d Suchfaelle, %d Journalfaelle\n",
              tasten, laden, bild, suchen, journal);
  return tasten > 0 && laden > 0 && bild > 0 && suchen > 0 && journal > 0 ? 0 : 1;
}
