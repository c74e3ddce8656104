/*
 * Builds the handbook's HTML and the key lists for Markdown and roff. HandbookHtml joins two fixed
 * pieces of HTML around the escaped command line help and a table of keys made from Commands().
 * All three outputs walk the same rows in the same order, leave out commands without keys and let
 * ShownKeys word the rest, so a key changed in the list reaches each of them. Escaped and RoffText
 * make plain text fit for their format; the fixed HTML is already marked up and goes in as it
 * stands.
 */
#include "help/handbook.h"

#include <string>

#include "help/commands.h"

namespace kurvolat {
namespace {

// Goes through the text once, so the ampersand of a replacement is not escaped again. The other
// bytes are copied as they are; umlauts survive, because no byte of a multi-byte UTF-8 character
// equals one of these three signs. Quotation marks are kept, which suits text between tags but not
// attribute values.
std::string Escaped(std::string_view text) {
    std::string html;
    for (const char c : text) {
        switch (c) {
            case '&': html += "&amp;"; break;
            case '<': html += "&lt;"; break;
            case '>': html += "&gt;"; break;
            default: html += c;
        }
    }
    return html;
}

// The keys of an entry for a reader: "Strg+Umschalt+Z oder Strg+Y".
std::string ShownKeys(const CommandEntry& entry, bool german) {
    std::string shown;
    for (const std::string& key : KeyList(entry.keys)) {
        if (!shown.empty()) shown += german ? " oder " : " or ";
        shown += german ? GermanKeys(key) : key;
    }
    return shown;
}

// Umlauts, ß and the ellipsis as the manual pages write them.
std::string RoffText(std::string_view text) {
    // Each special character has its roff escape, \(:a for ä. The zero-width \& before the dots
    // keeps a line that starts with them from being read as a request. A bare - may be set as a
    // typographic hyphen, while \- gives the minus sign that a key such as Ctrl+- needs.
    static constexpr std::pair<std::string_view, std::string_view> kEscapes[] = {
        {"ä", "\\(:a"}, {"ö", "\\(:o"}, {"ü", "\\(:u"},  {"Ä", "\\(:A"}, {"Ö", "\\(:O"},
        {"Ü", "\\(:U"}, {"ß", "\\(ss"}, {"…", "\\&..."}, {"-", "\\-"},
    };
    std::string roff;
    // Compares whole UTF-8 spellings at the front and drops as many bytes as matched, two for ö
    // and three for the ellipsis. "Öffnen …" becomes "\(:Offnen \&...". The text shrinks in every
    // round, by a match or by one byte, so the loop ends.
    while (!text.empty()) {
        bool escaped = false;
        for (const auto& [plain, escape] : kEscapes) {
            if (text.starts_with(plain)) {
                roff += escape;
                text.remove_prefix(plain.size());
                escaped = true;
                break;
            }
        }
        if (!escaped) {
            roff += text.front();
            text.remove_prefix(1);
        }
    }
    return roff;
}

// Ready HTML, put in without escaping, so a literal & or < in the text has to be written as an
// entity. It ends inside an open pre element, which HandbookHtml closes after the help text. The
// links of the contents need anchors of the same name: four are set in this piece, dateien in
// kAfterShortcuts, and tastenkuerzel comes from kShortcutsAnchor. Keys and menu texts in the prose
// are written by hand and do not follow the list of commands.
constexpr std::string_view kBeforeCommandLine = R"(<html><head><meta charset="utf-8"></head><body>
<h1>Kurvolat – Handbuch</h1>
<p>Kurvolat zeichnet den Graphen einer reellen Funktion einer Veränderlichen
oder bis zu 13 Wertepaare in eine feste Zeichenfläche von 1000 × 800 Pixeln.
Zahlen werden mit dem Dezimaltrennzeichen der Spracheinstellung gelesen und
geschrieben: unter Deutsch ist ein Halb <code>0,5</code>.</p>
<p>Inhalt: <a href="#fenster">Die Fenster</a> ·
<a href="#funktion">Die Funktionssprache</a> ·
<a href="#dokumente">Dokumente und Bilder</a> ·
<a href="#befehlszeile">Die Befehlszeile</a> ·
<a href="#tastenkuerzel">Tastenkürzel</a> ·
<a href="#dateien">Wo die Dateien liegen</a></p>

<h2><a name="fenster"></a>Die Fenster</h2>
<h3>Hauptfenster „Kurvolat V 1.0“</h3>
<p>Es hält die Einstellungen des Diagramms: die Bezeichnungen der beiden
Achsen, den Wert eines Skalenteils auf jeder Achse („Einteilung“), die
Quadranten („1 Quadrant“, „Quadrant 1 &amp; 4“, „Quadrant 1 &amp; 2“,
„4 Quadranten“), ob die Punkte verbunden werden, und die Wertetabelle mit
13 Spalten aus x und f(x). „Laut Wertetabelle“ zeichnet die Tabelle,
„Laut Funktionsgleichung“ die Funktion und öffnet dazu die
Funktioneingabeeinheit. „Diagramm generieren“ öffnet das Diagramm, „?“ zeigt
eine kurze Hilfe. Die Menüleiste führt alle Befehle mit ihren Tasten; das
Schließen des Hauptfensters beendet das Programm.</p>
<p>In die Wertetabelle lässt sich ein Block aus einer Tabellenkalkulation
oder einer Textdatei einfügen (ein Wertepaar je Zeile, getrennt durch
Tabulator, Semikolon oder Komma); „Tabelle kopieren“ gibt die gefüllten
Spalten so zurück. „Tabelle importieren …“ und „Tabelle exportieren …“ lesen
und schreiben CSV-Dateien in UTF-8.</p>
<h3>Funktioneingabeeinheit</h3>
<p>Ihre Tasten setzen die Funktion zusammen; die Anzeigezeile zeigt, was
angenommen wurde. Eine Taste, die an der Stelle nicht passt, bleibt ohne
Wirkung. „Eingabe“ übergibt eine vollständige Funktion an das Hauptfenster,
„Löschen“ beginnt von vorn.</p>
<h3>Diagramm</h3>
<p>Es zeichnet die Achsen mit Skalen und Bezeichnungen, dann die Punkte der
Tabelle oder die Kurve der Funktion, jede Sekunde neu, solange es offen ist.
Die Zeile darunter sagt, wo und warum ein Durchgang stehen blieb. Das
Kontextmenü (rechte Maustaste auf dem Bild) speichert, kopiert und druckt
das Bild. Das Schließen bringt das Hauptfenster zurück.</p>
<p>Über der Zeichenfläche zeigt das Band darunter die Koordinaten des
Mauszeigers („x = 2,35; y = -1,2“), so genau, wie ein Pixel sie bestimmt; ein
Klick kopiert sie. Strg+Plus und Strg+Minus (auch + und − des Ziffernblocks)
und das Mausrad zoomen: beide Einteilungen gehen einen Schritt auf 1, 2, 5 ×
10^k weiter, Umschalt+Mausrad nur die x-, Strg+Mausrad nur die y-Einteilung;
Strg+0 stellt die Einteilungen vor dem Zoomen wieder her.</p>
<p>Die Pfeiltasten bewegen einen Spurpunkt, einen kleinen Ring, über die
Kurve: Links und Rechts um eine Einteilung, mit Umschalt um eine
Pixelspalte, Pos1 und Ende an die Enden; bei einer Tabelle von Punkt zu
Punkt. Strg+Links und Strg+Rechts springen zur vorigen oder nächsten Stelle,
die die Kurvendiskussion gesichert hat (Nullstelle, Hoch- und Tiefpunkt,
Wendepunkt, Lücke). Das Band nennt seine Koordinaten, Bildschirmleser sagen
sie an. Der Ring kommt in kein gespeichertes Bild.</p>
<p>„Diagramm anhören“ (H) spielt die Kurve in vier Sekunden von links nach
rechts: die Tonhöhe folgt f(x), ein leises Rauschen, wo f(x) &lt; 0 ist, Stille
an Lücken und außerhalb der Zeichenfläche, ein Knacken an jeder gesicherten
Nullstelle, und der Klang wandert von links nach rechts. Die Leertaste hält
ihn an; „Klang speichern …“ (Strg+Umschalt+H) schreibt ihn als WAV-Datei.</p>
<h3>Ausgleichskurve</h3>
<p>Passt jedes Modell (Ursprungsgerade, Gerade, Parabel, Polynom 3. bis
5. Grades, antiproportional, Potenz- und Exponentialfunktion) an die
gefüllten Wertepaare an, mit Gleichung und R². Das gewählte Modell wird über
die Punkte gezeichnet; „Als Funktion übernehmen“ gibt die Gleichung in die
Funktioneingabeeinheit.</p>
<h3>Einteilung passend</h3>
<p>Setzt beide Einteilungen auf die kleinsten Schritte aus 1, 2, 5 × 10^k, mit
denen alle Wertepaare in die Zeichenfläche passen, und die Quadranten, die
sie brauchen. Bei einer Funktion bleibt die x-Achse, die y-Einteilung passt
sich der Kurve an.</p>
<h3>Kurvendiskussion</h3>
<p>Nennt Nullstellen, y-Achsenabschnitt, Hoch- und Tiefpunkte, Wendepunkte,
Definitionslücken und Polstellen, bei |…| die Knickstellen, und den
Definitionsbereich der Funktion über dem gezeichneten Bereich, jede Zahl mit den Stellen, die sicher sind. Was sie
nicht entscheiden kann, nennt sie. „Im Diagramm markieren“ kreist die Stellen
im Bild ein.</p>
<h3>Werte vorlesen</h3>
<p>Eine Tabelle dessen, was das Diagramm zeigt: die Wertepaare, oder f(x) an
jedem Skalenstrich der x-Achse, für einen Bildschirmleser.</p>

<h2><a name="funktion"></a>Die Funktionssprache</h2>
<p>Die Tasten der Funktioneingabeeinheit: <code>+ - * /</code>, <code>hoch</code>
(Potenz), <code>Wurzel</code>, <code>log</code>, <code>sin</code>, <code>cos</code>,
<code>tan</code>, Klammern, <code>x</code>, <code>Pi</code> und Zahlen aus dem
Eingabefeld mit <code>Zahl:</code>. Wurzel und Logarithmus nehmen den Grad oder die
Basis davor: <code>3[Wurzel]5</code> ist die dritte Wurzel aus 5,
<code>3[log]5</code> der Logarithmus von 5 zur Basis 3.</p>
<p>Bei aktivem Fenster drückt die Tastatur die Tasten:</p>
<table border="1" cellpadding="3">
<tr><th>Taste</th><th>Tastatur</th></tr>
<tr><td>+, -</td><td>+, - (wo ein Rechenzeichen erwartet wird)</td></tr>
<tr><td>*, /, (, )</td><td>*, /, (, )</td></tr>
<tr><td>hoch</td><td>^ oder H</td></tr>
<tr><td>Wurzel</td><td>W</td></tr>
<tr><td>log</td><td>L</td></tr>
<tr><td>sin, cos, tan</td><td>S, C, T</td></tr>
<tr><td>x</td><td>X</td></tr>
<tr><td>Pi</td><td>P</td></tr>
<tr><td>(ohne Taste) ln, |…|, e</td><td>N, |, e (wo keine Zahl getippt wird)</td></tr>
<tr><td>Zahl:</td><td>Eingabetaste</td></tr>
<tr><td>Eingabe</td><td>Strg+Eingabetaste</td></tr>
<tr><td>Löschen</td><td>Strg+Entf</td></tr>
</table>
<p>Alles andere geht in das Zahlenfeld: Ziffern, das Dezimaltrennzeichen,
<code>E</code> und ein Vorzeichen, wo eine Zahl erwartet wird. So ergeben
<code>x^2</code> Eingabetaste <code>-3</code> Eingabetaste <code>*x+sx/2</code>
Eingabetaste die Funktion x^2-3*x+sinx/2.</p>
<p>Als Text (Strg+T „Funktion als Text …“, oder Strg+V in der
Funktioneingabeeinheit) wird eine Funktion Taste für Taste gelesen:
<code>x</code>, <code>Pi</code> oder <code>π</code>, Zahlen wie <code>2,5</code> oder
<code>-1,5E-3</code>, <code>+ - − * · × / ÷</code>, <code>^</code> oder <code>**</code>,
<code>x²</code>, <code>x³</code>, <code>3[Wurzel]x</code> oder <code>3√x</code>,
<code>√(x+1)</code>, <code>2log8</code>, <code>sin(x)</code> oder <code>sinx</code>,
und ein <code>f(x)=</code> am Anfang. Beispiele: <code>3*sin(x)</code>,
<code>x^2-4</code>, <code>(x+1)/(x-1)</code>, <code>2√x</code>.</p>
<p>Dazu die Schreibweisen der Schule: <code>sqrt(x)</code> und <code>√x</code>,
<code>cbrt(x)</code> und <code>∛x</code>, <code>log(x)</code> und <code>lg(x)</code> zur
Basis 10 (<code>log_2(x)</code> und <code>3[log]5</code> wie bisher), die Eulersche
Zahl <code>e</code>, <code>e^x</code> und <code>exp(x)</code>, <code>ln(x)</code>,
<code>|x|</code> und <code>abs(x)</code>. Ein Malzeichen darf fehlen, wo die Schule es
weglässt: <code>2x</code>, <code>2(x+1)</code>, <code>(x+1)(x-1)</code>,
<code>3sin(x)</code>, <code>2π</code>, <code>x e^x</code>. Ein Minus, wo eine Zahl
erwartet wird, verneint, was folgt: <code>-x^2+4</code>, <code>2^-x</code>. Wo der
Text stehen bleibt, nennt eine Meldung die Stelle und, wo es nahe liegt, was
gemeint sein könnte („Zeichen 2: „2“ passt hier nicht – meinten Sie x^2?“).</p>
<p>Liegt eine Rechnung außerhalb ihres Definitionsbereichs (etwa die Wurzel
aus einer negativen Zahl oder der Logarithmus von 0), zeichnet das Diagramm
dort den Wert 0; „Werte vorlesen“ nennt solche Stellen „nicht definiert“, die
Kurvendiskussion nennt den Definitionsbereich.</p>

<h2><a name="dokumente"></a>Dokumente und Bilder</h2>
<p>Die Arbeit ist ein Dokument (<code>.kurvolat</code>, JSON in UTF-8): „Neu“,
„Öffnen …“, „Zuletzt geöffnet“ mit den letzten acht Dokumenten, „Speichern“ und
„Speichern unter …“ im Menü „Datei“. Die Titelleiste nennt das Dokument und
zeigt mit „*“ ungesicherte Änderungen. Vor „Neu“ und „Öffnen“ fragt das
Programm, ob Änderungen gespeichert werden sollen. „Rückgängig“ und
„Wiederholen“ nehmen jede Änderung zurück (200 Schritte). Beim Beenden geht
nichts verloren: die Arbeit kommt beim nächsten Start zurück.</p>
<p>Das Diagramm speichert sein Bild als PNG (genau das Bild, 1014 × 814
Pixel), SVG oder PDF, die Endung wählt die Art. „Bild kopieren“ legt PNG und
SVG in die Zwischenablage, „Drucken …“ und „Druckvorschau …“ drucken eine
Seite A4 quer. Eine Datei wird ganz oder gar nicht geschrieben; wenn das
nicht geht, nennt eine Meldung Datei und Grund.</p>

<h2><a name="befehlszeile"></a>Die Befehlszeile</h2>
<p><code>kurvolat Blatt.kurvolat</code> öffnet ein Dokument beim Start,
<code>kurvolat --export Blatt.png Blatt.kurvolat</code> zeichnet es ohne Fenster
in ein Bild. Die Hilfe des Programms:</p>
<pre>)";

// Starts with the chapter the contents link to as dateien and closes the body and html elements
// opened in kBeforeCommandLine, so it has to come last. The variables in the paths are shown by
// name, not filled in for the reader's system.
constexpr std::string_view kAfterShortcuts = R"(
<h2><a name="dateien"></a>Wo die Dateien liegen</h2>
<table border="1" cellpadding="3">
<tr><td><code>$XDG_CONFIG_HOME/kurvolat/kurvolat.conf</code> (sonst
<code>~/.config/kurvolat/kurvolat.conf</code>)</td><td>die Ordner der Dialoge und
die zuletzt geöffneten Dokumente</td></tr>
<tr><td><code>$XDG_STATE_HOME/kurvolat/sitzung.kurvolat</code> (sonst
<code>~/.local/state/kurvolat/sitzung.kurvolat</code>)</td><td>die Arbeit, wie sie
gerade steht; ein zweites Programm daneben hält
<code>sitzung-2.kurvolat</code></td></tr>
<tr><td><code>Name.kurvolat</code>, wo Sie es speichern (zuerst im Ordner
Dokumente)</td><td>ein Dokument</td></tr>
<tr><td><code>Diagramm.png</code>, <code>.svg</code>, <code>.pdf</code> (zuerst im
Ordner Bilder)</td><td>ein Bild des Diagramms</td></tr>
</table>
</body></html>
)";

}  // namespace

// The order of the appends is the order of the chapters, and the pieces rely on it: the first
// leaves a pre element open, the last closes the document.
std::string HandbookHtml(std::string_view command_line_help) {
    std::string html(kBeforeCommandLine);
    // The help is plain text. Unescaped, a word in angle brackets would be taken for a tag and not
    // shown; its line breaks and columns are kept by the surrounding pre element.
    html += Escaped(command_line_help);
    html += "</pre>\n<h2><a name=\"";
    // Same name as the link in the contents, which spells it out, and as the anchor the handbook
    // window scrolls to; renaming it means changing the contents as well.
    html += kShortcutsAnchor;
    html +=
        "\"></a>Tastenkürzel</h2>\n<table border=\"1\" cellpadding=\"3\">\n"
        "<tr><th>Tasten</th><th>Befehl</th><th>Wo</th></tr>\n";
    for (const CommandEntry& entry : Commands()) {
        if (entry.keys.empty()) continue;
        // Keys go in without Escaped, which holds while no key in the list contains &, < or >. The
        // row for Wiederholen starts with "Strg+Umschalt+Z oder Strg+Y".
        html += "<tr><td>" + ShownKeys(entry, true) + "</td><td>" + Escaped(entry.text) + "</td><td>" +
                Escaped(entry.where) + "</td></tr>\n";
    }
    html += "</table>\n";
    html += kAfterShortcuts;
    return html;
}

// Only the keys and the headings are in English; entry and place keep the German words of the
// interface. The first row reads "| Ctrl+N | Neu | Hauptfenster |". The cells are not escaped, so
// a | in a text would open another column.
std::string ShortcutTableMarkdown() {
    std::string table = "| Keys | Entry | Where |\n|---|---|---|\n";
    for (const CommandEntry& entry : Commands()) {
        if (entry.keys.empty()) continue;
        table += "| " + ShownKeys(entry, false) + " | " + std::string(entry.text) + " | " +
                 std::string(entry.where) + " |\n";
    }
    return table;
}

// Gives each command three lines: the .TP request, the keys in bold as its tag, and the entry with
// its place as the indented text. For Neu in German these are ".TP", ".B Strg+N" and "\(BqNeu\(lq
// (Hauptfenster)".
std::string ShortcutTableRoff(bool german) {
    std::string roff;
    for (const CommandEntry& entry : Commands()) {
        if (entry.keys.empty()) continue;
        // The line breaks carry meaning: .TP takes the next line as the tag, and a request has to
        // start its line. The English "Ctrl+-" needs RoffText here, as it becomes "Ctrl+\-"; the
        // German form already says Minus.
        roff += ".TP\n.B " + RoffText(ShownKeys(entry, german)) + "\n";
        // German opens with the low mark \(Bq and closes with \(lq, the sign that opens a
        // quotation in English. `german` sets only keys and marks; the entry's words are German
        // either way.
        roff += german ? "\\(Bq" : "\\(lq";
        roff += RoffText(entry.text);
        roff += german ? "\\(lq" : "\\(rq";
        roff += " (" + RoffText(entry.where) + ")\n";
    }
    return roff;
}

}  // namespace kurvolat
