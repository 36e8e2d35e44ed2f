// Anchors and the keys around them. The engine types at an anchor's edge into the anchor
// (except for a link), and Enter copies the anchor around the caret into the new line, so
// a bookmark would take in what is typed after it and a page end up with two bookmarks of
// one name:
// - Text typed at the end of an anchor goes after it, at its start before it, and right
//   after an empty anchor after it: the caret stands outside, as at a link's edge.
// - After Enter no line keeps a piece of an anchor that the other line holds
//   (25-typing.js asks for those pieces at every split).
// Each change is part of the key's own undo step.
(function () {
  'use strict';
  const T = window.__tsly;
  // What shows without text of its own.
  const LEAVES = 'img, br, hr, input, select, textarea, button, iframe, object, embed,' +
                 ' video, audio';

  function hasContent(el) {
    return /\S/.test(el.textContent) || !!el.querySelector(LEAVES.replace('br, ', '') + ', table');
  }

  // The innermost element that ends right before the point (container, offset), or null:
  // the engine's caret there stands at the end of that element's text.
  function elementBefore(container, offset) {
    if (container.nodeType !== Node.ELEMENT_NODE) return null;
    let el = container.childNodes[offset - 1] || null;
    if (!el || el.nodeType !== Node.ELEMENT_NODE) return null;
    while (el.lastElementChild && el.lastChild === el.lastElementChild) el = el.lastElementChild;
    return el;
  }

  // The innermost element that starts right after the point, or null.
  function elementAfter(container, offset) {
    if (container.nodeType !== Node.ELEMENT_NODE) return null;
    let el = container.childNodes[offset] || null;
    if (!el || el.nodeType !== Node.ELEMENT_NODE) return null;
    while (el.firstElementChild && el.firstChild === el.firstElementChild) {
      el = el.firstElementChild;
    }
    return el;
  }

  function anchorOf(node) {
    const el = T.elementOf(node);
    const a = el && el.closest('a');
    return a && T.inBody(a) ? a : null;
  }

  // Whether el holds text or something shown after (or before) the point inside it. The
  // walk stops at the first such node: a key typed in a long bookmark looks only nearby.
  function shownBeside(el, container, offset, after) {
    if (container.nodeType === Node.TEXT_NODE &&
        (after ? offset < container.data.length : offset > 0)) {
      return true;
    }
    const walker = document.createTreeWalker(el, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT);
    const next = function () { return after ? walker.nextNode() : walker.previousNode(); };
    const deepestLast = function (n) {
      while (n.lastChild) n = n.lastChild;
      return n;
    };
    let n;
    if (container.nodeType === Node.TEXT_NODE) {
      walker.currentNode = container;
      n = next();
    } else {
      const child = container.childNodes[after ? offset : offset - 1];
      if (child) {
        n = after ? child : deepestLast(child);
        walker.currentNode = n;
      } else {
        walker.currentNode = after ? deepestLast(container) : container;
        n = next();
      }
    }
    for (; n; n = next()) {
      if (n.nodeType === Node.TEXT_NODE ? n.data.length > 0 : n.matches(LEAVES)) return true;
    }
    return false;
  }

  // Puts el's children in its place; a caret inside el itself stays where it was.
  function unwrap(el) {
    const sel = getSelection();
    const parent = el.parentNode;
    const at = Array.prototype.indexOf.call(parent.childNodes, el);
    const moved = function (node, offset) {
      return node === el ? [parent, at + offset] : [node, offset];
    };
    const keep = sel.rangeCount ? moved(sel.anchorNode, sel.anchorOffset)
      .concat(moved(sel.focusNode, sel.focusOffset)) : null;
    while (el.firstChild) parent.insertBefore(el.firstChild, el);
    parent.removeChild(el);
    if (keep) sel.setBaseAndExtent(keep[0], keep[1], keep[2], keep[3]);
  }

  // ---- typing at an anchor's edge -------------------------------------------------------

  // Where typing at the caret r would go into an anchor: { anchor, length, edge } with the
  // length of its text and the edge "end" (inside after its last character, or right
  // after it) or "start" (inside before its first); null elsewhere.
  function edgeAt(r) {
    let a = anchorOf(r.startContainer);
    let edge = null;
    if (a && !shownBeside(a, r.startContainer, r.startOffset, true)) edge = 'end';
    else if (a && !shownBeside(a, r.startContainer, r.startOffset, false)) edge = 'start';
    if (!edge) {
      const before = elementBefore(r.startContainer, r.startOffset);
      a = before && anchorOf(before);
      edge = a ? 'end' : null;
    }
    if (!edge) {
      const after = elementAfter(r.startContainer, r.startOffset);
      a = after && anchorOf(after);
      edge = a && a.contains(after) && !shownBeside(a, after, 0, false) ? 'start' : null;
    }
    return edge ? { anchor: a, length: a.textContent.length, edge: edge } : null;
  }

  let typedAt = null; // the edge the key being typed comes at
  // Text moved out of an anchor that ends in the blank the engine types at a line's end (a
  // no-break space, which would stay one once more is typed after it).
  let blankAfter = null;

  // Moves what the engine typed into the anchor out of it, to the side the caret stood on.
  function afterTyping(data) {
    const t = typedAt;
    typedAt = null;
    const r = T.range();
    if (!t || !r || !r.collapsed || !document.contains(t.anchor)) return;
    const a = t.anchor;
    const typed = a.textContent.length - t.length;
    const caret = { node: r.startContainer, offset: r.startOffset };
    if (!a.contains(caret.node)) {
      // An anchor that holds nothing has no place for the caret: the engine typed before it.
      if (t.length === 0 && caret.node.nodeType === Node.TEXT_NODE &&
          caret.node.nextSibling === a && caret.offset === caret.node.data.length &&
          caret.offset >= data.length) {
        T.undo.amend(function () {
          const text = caret.node.splitText(caret.offset - data.length);
          text.parentNode.insertBefore(a, text);
          T.caretAt(text, text.data.length);
        });
      }
      return;
    }
    if (typed <= 0) return;
    const range = document.createRange();
    if (t.edge === 'end') {
      if (shownBeside(a, caret.node, caret.offset, true)) return;
      const start = T.pointIn(a, t.length);
      range.setStart(start.node, start.offset);
    } else {
      range.setStart(a, 0);
      if (textBefore(a, caret) !== typed) return;
    }
    range.setEnd(caret.node, caret.offset);
    T.undo.amend(function () {
      const fragment = range.extractContents();
      let last = fragment.lastChild;
      a.parentNode.insertBefore(fragment, t.edge === 'end' ? a.nextSibling : a);
      while (last && last.lastChild) last = last.lastChild;
      if (!last) return;
      if (last.nodeType === Node.TEXT_NODE) {
        T.caretAt(last, last.data.length);
        if (t.edge === 'end' && /\u00a0$/.test(last.data)) blankAfter = last;
      } else {
        const parent = last.parentNode;
        T.caretAt(parent, Array.prototype.indexOf.call(parent.childNodes, last) + 1);
      }
    });
  }

  function textBefore(el, caret) {
    const r = document.createRange();
    r.selectNodeContents(el);
    r.setEnd(caret.node, caret.offset);
    return r.toString().length;
  }

  // Once text follows the blank typed after an anchor, the blank is an ordinary one, as
  // the engine makes it within a run of text.
  function ordinaryBlank() {
    const n = blankAfter;
    if (!n) return;
    if (!document.contains(n) || n.data[0] !== '\u00a0') {
      blankAfter = null;
      return;
    }
    if (!/^\u00a0[^\s\u00a0]/.test(n.data)) return;
    blankAfter = null;
    const before = n.previousSibling;
    if (!before || !/[^\s\u00a0]$/.test(before.textContent)) return;
    T.undo.amend(function () { n.replaceData(0, 1, ' '); });
  }

  // ---- Enter ------------------------------------------------------------------------------

  // An element's attributes as one text: a copy the split made has its original's.
  function signature(el) {
    return Array.prototype.map.call(el.attributes, function (a) {
      return a.name + '=' + a.value;
    }).join('\u0000');
  }

  function anchorsIn(node, into) {
    if (!node || node.nodeType !== Node.ELEMENT_NODE) return;
    if (node.tagName === 'A') into.add(node);
    Array.prototype.forEach.call(node.getElementsByTagName('a'), function (a) { into.add(a); });
  }

  function isInline(n) {
    return n.nodeType !== Node.ELEMENT_NODE || getComputedStyle(n).display === 'inline';
  }

  // The nodes of the line before the block line: the block before it, or the run of text
  // and inline elements before it directly in the body.
  function lineBefore(line) {
    const nodes = [];
    let n = line.previousSibling;
    for (; n && isInline(n); n = n.previousSibling) nodes.push(n);
    if (!nodes.some(function (x) { return x.nodeType !== Node.TEXT_NODE || /\S/.test(x.data); })) {
      return n ? [n] : [];
    }
    return nodes;
  }

  // What Enter at the caret r may split, taken before it: the anchors around the caret
  // (and the one it stands right after), by signature, and every anchor of the caret's
  // line and the lines beside it, which the split does not make.
  T.anchorsBeforeSplit = function (r, block) {
    const around = new Map();
    [r.startContainer, elementBefore(r.startContainer, r.startOffset)].forEach(function (node) {
      for (let el = T.elementOf(node); el && el !== document.body; el = el.parentElement) {
        if (el.tagName === 'A' && !around.has(signature(el))) around.set(signature(el), el);
      }
    });
    const known = new Set();
    if (block) {
      [block.previousElementSibling, block, block.nextElementSibling].forEach(function (n) {
        anchorsIn(n, known);
      });
    } else {
      let top = r.startContainer;
      while (top && top.parentNode !== document.body) top = top.parentNode;
      let n = top;
      for (; n && isInline(n); n = n.previousSibling) anchorsIn(n, known);
      anchorsIn(n, known);
      for (n = top && top.nextSibling; n && isInline(n); n = n.nextSibling) anchorsIn(n, known);
      anchorsIn(n, known);
    }
    return { around: around, known: known };
  };

  // Whether a line may not keep the anchor piece: a bookmark (or an anchor with neither
  // name nor address), or a link with nothing in it.
  function stray(a) { return !a.hasAttribute('href') || !hasContent(a); }

  // After Enter, in the line the caret is on (line) and the one above: the pieces of the
  // anchors taken before that no line may keep. The split leaves the caret at the start
  // of the second line and an anchor it split in pieces on both, a copy on one. One piece
  // stays: the one above that shows something (Enter at the anchor's end or inside it),
  // else the one on the caret's line that does (Enter at its start), else the anchor
  // itself. A link's pieces that show something stay: its text split in two is linked.
  T.strayAnchorsAfterSplit = function (taken, line) {
    if (!taken || !line || (!taken.around.size && !line.getElementsByTagName('a').length)) {
      return [];
    }
    const above = new Set();
    lineBefore(line).forEach(function (n) { anchorsIn(n, above); });
    const here = new Set();
    anchorsIn(line, here);
    const fresh = Array.from(above).concat(Array.from(here)).filter(function (a) {
      return !taken.known.has(a);
    });
    const found = [];
    taken.around.forEach(function (original, sig) {
      const pieces = fresh.filter(function (a) { return signature(a) === sig; });
      if (above.has(original) || here.has(original)) pieces.push(original);
      const shows = pieces.filter(hasContent);
      const keep = shows.filter(function (a) { return above.has(a); })[0] || shows[0] || original;
      pieces.forEach(function (a) { if (a !== keep && stray(a)) found.push(a); });
    });
    fresh.forEach(function (a) {
      if (!taken.around.has(signature(a)) && stray(a) && found.indexOf(a) < 0) found.push(a);
    });
    return found;
  };

  T.unwrap = unwrap;

  T.attachHooks.push(function (listen) {
    typedAt = null;
    blankAfter = null;
    listen(document, 'beforeinput', function (e) {
      typedAt = null;
      if (e.defaultPrevented || e.inputType !== 'insertText' || !e.data) return;
      const r = T.range();
      if (r && r.collapsed && !T.selectedElement()) typedAt = edgeAt(r);
    });
    listen(document, 'input', function (e) {
      if (e.inputType !== 'insertText' || !e.data) return;
      ordinaryBlank();
      afterTyping(e.data);
    });
  });
})();
