// The editing commands on the real engine: each runs on a known selection, and the
// page and the command's status are checked before and after.
#include "platform/DHTMLEdit.h"
#include "platform/PlatformError.h"
#include "support/SurfaceFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace TestSupport;

namespace {

// Builds a JSON array holding just the string, writes it compactly and strips the outer brackets,
// so a selector like #d becomes "#d" with its quotes and any escapes, ready to drop into a script
// as a string literal.
QString quoted(const QString& s) {
    return QString::fromUtf8(QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact))
        .mid(1)
        .chopped(1);
}

// Where the selection is before the command.
struct Where {
    // Caret is the default kind, so a Where built with only a kind and selector puts the caret at
    // the end of that element.
    enum Kind { Text, Caret, Element, Nothing } kind = Caret;
    QString css;
    int start = 0;
    // Passed through to selectText unchanged; text("#d") with no range hands over 0 and -1.
    int end = -1;
};
// A selection of characters start to end inside the first element matching css; text("#d", 0, 5)
// on Hello selects "Hello".
Where text(const QString& css, int start = 0, int end = -1) {
    return {Where::Text, css, start, end};
}
Where caret(const QString& css) {
    return {Where::Caret, css};
}
Where element(const QString& css) {
    return {Where::Element, css};
}
Where nothing() {
    return {Where::Nothing, {}};
}

// Fixture for the command tables: the editor, page, js and selection helpers come from
// SurfaceTest, and this class adds a way to set up a Where and a status read that does not abort
// the test.
class Commands : public SurfaceTest {
protected:
    // Turns a Where into a real selection on the page most recently loaded with page(), so it must
    // run after page() and before the status is read.
    void select(const Where& w) {
        switch (w.kind) {
        case Where::Text:
            selectText(&editor, w.css, w.start, w.end);
            break;
        case Where::Caret:
            caretAtEnd(&editor, w.css);
            break;
        case Where::Element:
            // The selector goes through quoted() so quotes or backslashes in it cannot break the
            // page script that selects the element as a control.
            js(&editor,
               QString("__tsly.selectElement(document.querySelector(%1))").arg(quoted(w.css)));
            break;
        case Where::Nothing:
            // Leaves the page with no range at all, which the "bold with no selection" case needs
            // to find the command refused.
            js(&editor, "getSelection().removeAllRanges()");
            break;
        }
    }
    // Wraps QueryStatus so a thrown PlatformError becomes a non-fatal failure and -1 comes back;
    // -1 matches no expected status, so the EXPECT_EQ at the caller fails too, but the loop goes
    // on to the next case.
    int status(int id) {
        try {
            return editor.QueryStatus(id);
        } catch (const PlatformError& e) {
            ADD_FAILURE() << "QueryStatus(" << id << ") failed: " << e.what();
            return -1;
        }
    }
};

// One row of a command table: the page body, where to select, the command with its optional
// argument, and the status and body expected around it.
struct Case {
    const char* what;
    QString body;
    Where where;
    int command;
    QVariant argument;
    int before;      // status before
    QString after;   // the body afterwards; "~text" only has to contain text
    int statusAfter; // status afterwards on the same selection
};

// The shared body: id d is the target of the text("#d") and caret("#d") selections, and many
// "after" bodies are this same div with markup added.
const QString Hello = "<div id=\"d\">Hello world</div>";
// An image inline between two words, so element("#i") selects a control that sits in the text flow
// rather than being positioned.
const QString Image =
    "<p id=\"p\">x <img id=\"i\" src=\"none.gif\" width=\"20\" height=\"20\"> y</p>";

} // namespace

// The status numbers follow the format at the selection: bold on plain Hello reads 3 before and 7
// after, and bold again on <b>Hello</b> reads 7 then 3.
TEST_F(Commands, EachCommandChangesThePageAndItsStatusFollows) {
    const QList<Case> cases = {
        {"bold",
         Hello,
         text("#d", 0, 5),
         DECMD_BOLD,
         {},
         3,
         "<div id=\"d\"><b>Hello</b> world</div>",
         7},
        {"italic",
         Hello,
         text("#d", 0, 5),
         DECMD_ITALIC,
         {},
         3,
         "<div id=\"d\"><i>Hello</i> world</div>",
         7},
        {"underline",
         Hello,
         text("#d", 0, 5),
         DECMD_UNDERLINE,
         {},
         3,
         "<div id=\"d\"><u>Hello</u> world</div>",
         7},
        {"bold again takes it off",
         "<div id=\"d\"><b>Hello</b> world</div>",
         text("b"),
         DECMD_BOLD,
         {},
         7,
         "<div id=\"d\">Hello world</div>",
         3},
        {"numbered list", Hello, caret("#d"), DECMD_ORDERLIST, {}, 3, "~<ol><li>Hello world", 7},
        {"bulleted list", Hello, caret("#d"), DECMD_UNORDERLIST, {}, 3, "~<ul><li>Hello world", 7},
        {"indent", Hello, caret("#d"), DECMD_INDENT, {}, 3, "~<blockquote", 3},
        {"outdent takes the indent back",
         "<blockquote style=\"margin: 0 0 0 40px; border: none; padding: 0px;\">" + Hello +
             "</blockquote>",
         caret("#d"),
         DECMD_OUTDENT,
         {},
         3,
         Hello,
         1},
        {"centre",
         Hello,
         caret("#d"),
         DECMD_JUSTIFYCENTER,
         {},
         3,
         "<div id=\"d\" style=\"text-align: center;\">Hello world</div>",
         7},
        {"right",
         Hello,
         caret("#d"),
         DECMD_JUSTIFYRIGHT,
         {},
         3,
         "<div id=\"d\" style=\"text-align: right;\">Hello world</div>",
         7},
        {"left, from the centre",
         "<div id=\"d\" style=\"text-align: center;\">Hello</div>",
         caret("#d"),
         DECMD_JUSTIFYLEFT,
         {},
         3,
         "~<div id=\"d\"",
         7},
        {"colour", Hello, text("#d", 0, 5), DECMD_SETFORECOLOR, "#FF0000", 3,
         "<div id=\"d\"><font color=\"#ff0000\">Hello</font> world</div>", 3},
        {"font name", Hello, text("#d", 0, 5), DECMD_SETFONTNAME, "Arial", 3,
         "<div id=\"d\"><font face=\"Arial\">Hello</font> world</div>", 3},
        {"font size", Hello, text("#d", 0, 5), DECMD_SETFONTSIZE, 5, 3,
         "<div id=\"d\"><font size=\"5\">Hello</font> world</div>", 3},
        {"block format", Hello, caret("#d"), DECMD_SETBLOCKFMT, "Heading 1", 3,
         "<h1>Hello world</h1>", 3},
        {"block format: a list item leaves its list", "<ul><li id=\"l\">One</li></ul>", caret("#l"),
         DECMD_SETBLOCKFMT, "Formatted", 3, "~<pre>One", 3},
        {"link over text", Hello, text("#d", 0, 5), DECMD_HYPERLINK, "http://x.org/", 3,
         "<div id=\"d\"><a href=\"http://x.org/\">Hello</a> world</div>", 3},
        {"link around an image", Image, element("#i"), DECMD_HYPERLINK, "page.html", 3,
         "<p id=\"p\">x <a href=\"page.html\"><img id=\"i\" src=\"none.gif\" width=\"20\" "
         "height=\"20\"></a> y</p>",
         3},
        {"link at the caret shows its address", Hello, caret("#d"), DECMD_HYPERLINK, "a.html", 3,
         "<div id=\"d\">Hello world<a href=\"a.html\">a.html</a></div>", 3},
        {"absolute",
         Image,
         element("#i"),
         DECMD_MAKE_ABSOLUTE,
         {},
         3,
         "~style=\"position: absolute; left: ",
         7},
        {"back into the flow",
         "<img id=\"i\" src=\"none.gif\" style=\"position: absolute; left: 5px; top: 6px; "
         "z-index: 2;\">",
         element("#i"),
         DECMD_MAKE_ABSOLUTE,
         {},
         7,
         "<img id=\"i\" src=\"none.gif\">",
         3},
        {"lock",
         "<img id=\"i\" src=\"none.gif\" style=\"position: absolute;\">",
         element("#i"),
         DECMD_LOCK_ELEMENT,
         {},
         3,
         "<img id=\"i\" src=\"none.gif\" style=\"position: absolute;\" data-design-lock=\"true\">",
         7},
        {"below the text",
         "<img id=\"i\" src=\"none.gif\" style=\"position: absolute;\">",
         element("#i"),
         DECMD_SEND_BELOW_TEXT,
         {},
         3,
         "<img id=\"i\" src=\"none.gif\" style=\"position: absolute; z-index: -1;\">",
         1},
        {"above the text again",
         "<img id=\"i\" src=\"none.gif\" style=\"position: absolute; z-index: -1;\">",
         element("#i"),
         DECMD_BRING_ABOVE_TEXT,
         {},
         3,
         "<img id=\"i\" src=\"none.gif\" style=\"position: absolute; z-index: 1;\">",
         1},
        {"insert a table at the caret",
         Hello,
         caret("#d"),
         DECMD_INSERTTABLE,
         {},
         3,
         "<div id=\"d\">Hello world<table border=\"1\" cellpadding=\"1\" cellspacing=\"1\" "
         "width=\"75%\"><tbody><tr><td>&nbsp;</td><td>&nbsp;</td></tr><tr><td>&nbsp;</td>"
         "<td>&nbsp;</td></tr></tbody></table></div>",
         3},
    };
    // Each case starts from its own freshly loaded body, so no case depends on what an earlier one
    // left behind.
    for (const Case& c : cases) {
        // Labels any failure inside this iteration with the case name, since all the cases share
        // the same few EXPECT lines.
        SCOPED_TRACE(c.what);
        page(c.body);
        select(c.where);
        // Read after select(), so the status reflects the chosen selection and not the caret
        // position that page() leaves.
        EXPECT_EQ(status(c.command), c.before);
        try {
            // A failure is recorded but not thrown on, so the body and the later status are still
            // checked and show what the failed command did or did not change.
            editor.ExecCommand(c.command, OLECMDEXECOPT_DONTPROMPTUSER, c.argument);
        } catch (const PlatformError& e) {
            ADD_FAILURE() << "the command failed: " << e.what();
        }
        const QString body = bodyHTML(&editor);
        // A leading ~ means only a substring is checked: "~<blockquote" requires the body to
        // contain "<blockquote", leaving the rest of the generated markup free.
        if (c.after.startsWith('~'))
            EXPECT_TRUE(body.contains(c.after.mid(1))) << qPrintable(body);
        else
            EXPECT_TEXT(body, c.after);
        // The selection is not set again here, so this reads the status on whatever selection the
        // command left behind.
        EXPECT_EQ(status(c.command), c.statusAfter);
    }
}

// Every case here must both report its status and then throw PlatformError on ExecCommand while
// leaving the body exactly as it was.
TEST_F(Commands, DisabledCommandsRefuseAndChangeNothing) {
    // The last two cases read 3 before running: the command is enabled, but the argument (size 9,
    // block format "Banner") is what is refused.
    const QList<Case> cases = {
        {"outdent in plain text", Hello, caret("#d"), DECMD_OUTDENT, {}, 1, "", 0},
        {"copy with only a caret", Hello, caret("#d"), DECMD_COPY, {}, 1, "", 0},
        {"cut with only a caret", Hello, caret("#d"), DECMD_CUT, {}, 1, "", 0},
        {"row outside a table", Hello, caret("#d"), DECMD_INSERTROW, {}, 1, "", 0},
        {"merge of one cell",
         "<table><tr><td id=\"a\">a</td><td>b</td></tr></table>",
         caret("#a"),
         DECMD_MERGECELLS,
         {},
         1,
         "",
         0},
        {"split of a single cell",
         "<table><tr><td id=\"a\">a</td></tr></table>",
         caret("#a"),
         DECMD_SPLITCELL,
         {},
         1,
         "",
         0},
        {"absolute without a selected element",
         Hello,
         caret("#d"),
         DECMD_MAKE_ABSOLUTE,
         {},
         1,
         "",
         0},
        {"lock of an element in the flow", Image, element("#i"), DECMD_LOCK_ELEMENT, {}, 1, "", 0},
        {"to the front, in the flow", Image, element("#i"), DECMD_BRING_TO_FRONT, {}, 1, "", 0},
        {"block format of a selected element", Image, element("#i"), DECMD_SETBLOCKFMT, "Heading 1",
         1, "", 0},
        {"bold with no selection", Hello, nothing(), DECMD_BOLD, {}, 1, "", 0},
        {"undo with nothing done", Hello, caret("#d"), DECMD_UNDO, {}, 1, "", 0},
        {"a size out of range", Hello, text("#d"), DECMD_SETFONTSIZE, 9, 3, "", 0},
        {"an unknown block format", Hello, caret("#d"), DECMD_SETBLOCKFMT, "Banner", 3, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        page(c.body);
        select(c.where);
        // Snapshot taken after the selection is set, so the comparison at the end isolates what
        // the command alone would have changed.
        const QString before = bodyHTML(&editor);
        EXPECT_EQ(status(c.command), c.before);
        EXPECT_THROW(editor.ExecCommand(c.command, OLECMDEXECOPT_DONTPROMPTUSER, c.argument),
                     PlatformError);
        EXPECT_TEXT(bodyHTML(&editor), before);
    }
    // Checked after the loop, 0 separates a command the surface lacks from the 1 that the disabled
    // cases above expect.
    EXPECT_EQ(status(DECMD_PROPERTIES), 0) << "a command the surface does not have";
}

// The GET commands return a value instead of changing the page; status 11 marks a selection with
// mixed values, and 1 one where the value does not apply.
TEST_F(Commands, GetCommandsReadTheSelection) {
    // One row: page, selection, GET command, expected status and expected returned value.
    struct Get {
        const char* what;
        QString body;
        Where where;
        int command;
        int status;
        QVariant value;
    };
    // The font name is the first family in the list with its quotes removed, and the line break
    // between two blocks is not treated as text in a second font.
    const QList<Get> cases = {
        {"one font", "<font id=\"f\" face=\"Verdana\">abc</font>", caret("#f"), DECMD_GETFONTNAME,
         3, "Verdana"},
        {"the first family, unquoted",
         "<span id=\"s\" style=\"font-family: 'Courier New', monospace\">abc</span>", text("#s"),
         DECMD_GETFONTNAME, 3, "Courier New"},
        {"two fonts", "<div id=\"d\">One <font face=\"Arial\">two</font></div>", text("#d"),
         DECMD_GETFONTNAME, 11, ""},
        {"blanks between blocks do not count as a second font",
         "<div id=\"d\"><div style=\"font-family: Arial\">a</div>\n"
         "<div style=\"font-family: Arial\">b</div></div>",
         text("#d"), DECMD_GETFONTNAME, 3, "Arial"},
        {"an image has no font", Image, element("#i"), DECMD_GETFONTNAME, 1, {}},
        {"size", "<font id=\"f\" size=\"6\">abc</font>", caret("#f"), DECMD_GETFONTSIZE, 3, 6},
        {"size of plain text", Hello, text("#d"), DECMD_GETFONTSIZE, 3, 3},
        {"two sizes", "<div id=\"d\">a <font size=\"1\">b</font></div>", text("#d"),
         DECMD_GETFONTSIZE, 11, 0},
        {"text too small to see has no size",
         "<div id=\"d\">a <span id=\"s\" style=\"font-size: 0\">b</span></div>", text("#s"),
         DECMD_GETFONTSIZE, 3, 0},
        {"block format", "<h3 id=\"h\">x</h3>", caret("#h"), DECMD_GETBLOCKFMT, 3, "Heading 3"},
        {"a list item by its list", "<ol><li id=\"l\">x</li></ol>", caret("#l"), DECMD_GETBLOCKFMT,
         3, "Numbered List"},
        {"text right in the body is normal", "plain", caret("body"), DECMD_GETBLOCKFMT, 3,
         "Normal"},
        {"a table cell is normal", "<table><tr><td id=\"c\">x</td></tr></table>", caret("#c"),
         DECMD_GETBLOCKFMT, 3, "Normal"},
        {"paragraph", "<p id=\"p\">x</p>", caret("#p"), DECMD_GETBLOCKFMT, 3, "Paragraph"},
    };
    for (const Get& c : cases) {
        SCOPED_TRACE(c.what);
        page(c.body);
        select(c.where);
        EXPECT_EQ(status(c.command), c.status);
        // Only statuses above 2 run the command, so the image case with status 1 never compares
        // its empty value; mixed cases with 11 must return "" for the name or 0 for the size.
        if (c.status > 2) {
            // Both sides are compared as strings, so an expected size of 6 matches a returned "6"
            // or 6.
            EXPECT_TEXT(editor.ExecCommand(c.command, OLECMDEXECOPT_DONTPROMPTUSER).toString(),
                        c.value.toString());
        }
    }
}

// The names list is filled into a parameter object passed by pointer inside the QVariant, not
// returned as the command's result.
TEST_F(Commands, BlockFormatNamesFillTheParameterObject) {
    page(Hello);
    DEGetBlockFmtNamesParam names;
    editor.ExecCommand(DECMD_GETBLOCKFMTNAMES, OLECMDEXECOPT_DONTPROMPTUSER,
                       QVariant::fromValue(&names));
    // At most 16 names, with Normal first and Heading 6 among them.
    ASSERT_LE(names.Names.size(), 16);
    EXPECT_TEXT(names.Names.value(0), "Normal");
    EXPECT_TRUE(names.Names.contains("Heading 6"));
    // Every name sets a format that reads back as that name.
    for (const QString& name : names.Names) {
        SCOPED_TRACE(qPrintable(name));
        // A fresh page per name, so each set format starts from the plain div and not from the
        // previous name's result.
        page(Hello);
        caretAtEnd(&editor, "#d");
        editor.ExecCommand(DECMD_SETBLOCKFMT, OLECMDEXECOPT_DONTPROMPTUSER, name);
        EXPECT_TEXT(editor.ExecCommand(DECMD_GETBLOCKFMT, OLECMDEXECOPT_DONTPROMPTUSER).toString(),
                    name)
            << qPrintable(bodyHTML(&editor));
    }
    // Without the parameter object there is nowhere to write the names, and the command must
    // throw.
    EXPECT_THROW(editor.ExecCommand(DECMD_GETBLOCKFMTNAMES, OLECMDEXECOPT_DONTPROMPTUSER),
                 PlatformError)
        << "no parameter object";
}

// Two commands must leave exactly two undo steps: the first undo removes only the font, the second
// only the bold, and two redos bring back exactly the combined body.
TEST_F(Commands, EachCommandIsOneUndoStep) {
    page(Hello);
    selectText(&editor, "#d", 0, 5);
    editor.ExecCommand(DECMD_BOLD, OLECMDEXECOPT_DONTPROMPTUSER);
    editor.ExecCommand(DECMD_SETFONTNAME, OLECMDEXECOPT_DONTPROMPTUSER, "Arial");
    const QString both = bodyHTML(&editor);
    editor.ExecCommand(DECMD_UNDO, OLECMDEXECOPT_DODEFAULT);
    EXPECT_TEXT(bodyHTML(&editor), "<div id=\"d\"><b>Hello</b> world</div>");
    editor.ExecCommand(DECMD_UNDO, OLECMDEXECOPT_DODEFAULT);
    EXPECT_TEXT(bodyHTML(&editor), Hello);
    // With every step undone the undo status drops to 1, and after every step is redone the redo
    // status does the same.
    EXPECT_EQ(editor.QueryStatus(DECMD_UNDO), 1);
    editor.ExecCommand(DECMD_REDO, OLECMDEXECOPT_DODEFAULT);
    editor.ExecCommand(DECMD_REDO, OLECMDEXECOPT_DODEFAULT);
    EXPECT_TEXT(bodyHTML(&editor), both);
    EXPECT_EQ(editor.QueryStatus(DECMD_REDO), 1);

    // A load forgets the steps.
    page(Hello);
    // Loading a page must clear the history even though the same body comes back.
    EXPECT_EQ(editor.QueryStatus(DECMD_UNDO), 1);
}

// QueryStatuses must return one status per id in the order given, mixing a toggled format, a
// command the surface lacks, paste and a GET command.
TEST_F(Commands, StatusesInOneCallMatchTheSingleQueries) {
    page("<div id=\"d\"><b>Hello</b> world</div>");
    selectText(&editor, "b");
    const QList<int> ids = {DECMD_BOLD,       DECMD_ITALIC, DECMD_OUTDENT,
                            DECMD_PROPERTIES, DECMD_PASTE,  DECMD_GETFONTNAME};
    QList<int> single;
    for (int id : ids)
        single << editor.QueryStatus(id);
    EXPECT_EQ(editor.QueryStatuses(ids), single);
    // The first id is bold on a selection inside <b>, which reads 7 as in the command table.
    EXPECT_EQ(single.value(0), 7);
}

// Select all must reach across both blocks, with the range text joining them with a line break,
// and must then enable copy, which read 1 with only a caret.
TEST_F(Commands, SelectAllSelectsThePage) {
    page("<div id=\"d\">Hello</div><p>world</p>");
    caretAtEnd(&editor, "#d");
    EXPECT_EQ(editor.QueryStatus(DECMD_SELECTALL), 3);
    editor.ExecCommand(DECMD_SELECTALL, OLECMDEXECOPT_DODEFAULT);
    EXPECT_TEXT(editor.DOM().selection().createRange().Text(), "Hello\nworld");
    EXPECT_EQ(editor.QueryStatus(DECMD_COPY), 3);
}

TEST_F(Commands, ReadingTheStateCausesNoDisplayChange) {
    // The main window reads these on every DisplayChanged: reading must not bring another.
    page(Hello);
    int changes = 0;
    // Counts every DisplayChanged the editor sends for the rest of the test.
    QObject::connect(&editor, &DHTMLEdit::DisplayChanged, [&] { ++changes; });
    selectText(&editor, "#d", 0, 5);
    // The selection itself must bring a change first; settling and then zeroing the counter leaves
    // only what the reads below cause.
    ASSERT_TRUE(waitUntil([&] { return changes > 0; })) << "the selection brought no change";
    ASSERT_TRUE(settle(&editor));
    changes = 0;
    // Each id is both queried and executed; copy runs too since it does not alter the page.
    for (int id : {DECMD_GETFONTNAME, DECMD_GETFONTSIZE, DECMD_GETBLOCKFMT, DECMD_COPY}) {
        editor.QueryStatus(id);
        editor.ExecCommand(id, OLECMDEXECOPT_DONTPROMPTUSER);
    }
    editor.QueryStatuses({DECMD_BOLD, DECMD_UNDO, DECMD_MERGECELLS});
    ASSERT_TRUE(settle(&editor));
    EXPECT_EQ(changes, 0);
    // Bold does change the page, proving the connection still counts and that the zero above was
    // not just a silent listener.
    editor.ExecCommand(DECMD_BOLD, OLECMDEXECOPT_DONTPROMPTUSER);
    EXPECT_TRUE(waitUntil([&] { return changes > 0; })) << "a change does bring one";
}
