// The host's copy of the page, kept current at the cost of what changed. The host holds
// the page's text (T.html) in parts: a large element is held as its own tags and its
// children, each a part of its own; a small one, and any other node, whole. <html> is
// always held so, with everything outside it as its tags. A MutationObserver notes which
// parts changed and which came and went; the host asks for what changed (copyDelta) a
// moment after the page tells it of a change, and puts it into its copy. The first time,
// and whenever the notes cannot say what changed (the document's own nodes, or a large
// element, came or went), it gets the whole page. Nothing here touches the page's DOM:
// the parts' keys live in a WeakMap.
(function () {
  'use strict';
  const T = window.__tsly;

  // An element whose text is longer than this is held as its parts.
  const WHOLE_CHARS = 16 * 1024;
  // Elements whose content is written otherwise than as a sequence of its children's
  // texts (raw text, a template's content, the line feed after <pre>) are held whole.
  const HELD_WHOLE = new Set(['script', 'style', 'xmp', 'iframe', 'noembed', 'noframes',
                              'plaintext', 'noscript', 'template', 'pre', 'textarea',
                              'listing']);
  const HTML_NS = 'http://www.w3.org/1999/xhtml';
  // More comings and goings than this in one answer cost more than the whole page.
  const MOST_OPS = 5000;
  // Elements are held as their parts this many levels below <html> at most.
  const MOST_LEVELS = 12;

  const C = {
    epoch: 0,
    root: null,            // the <html> the parts belong to (key 0)
    keys: new WeakMap(),   // part -> key
    split: new WeakSet(),  // elements held as their parts
    nextKey: 1,
    changed: new Set(),    // whole parts to send again
    tags: new Set(),       // split elements whose own tags changed
    counted: new Set(),    // split elements whose children came or went
    ops: [],               // [parent, key, after] for one inserted after another (0: first),
                           // [parent, -key, 0] for one removed, in order
    full: true,            // the notes no longer say what changed: the host needs it all
    lastChange: 0,         // when the page last changed (ms since the epoch)
    told: false,           // the host has been told of a change it has not asked for yet
  };

  // An element's own tags, the first and the last.
  function tagsOf(el) {
    const s = el.cloneNode(false).outerHTML;
    const cut = s.lastIndexOf('</');
    return [s.slice(0, cut), s.slice(cut)];
  }

  // A node as its parent's text has it (text escaped as inside an ordinary element).
  const box = document.createElement('div');
  function textOf(n) {
    if (n.nodeType === Node.ELEMENT_NODE) return n.outerHTML;
    box.appendChild(n.cloneNode(false));
    const s = box.innerHTML;
    box.textContent = '';
    return s;
  }

  // The page's text before <html>'s children and after them.
  function frameOf(root) {
    const mark = '\u0000' + Math.random().toString(36).slice(2) + '\u0000';
    const whole = T.html(function (el) {
      if (el !== root) return el.outerHTML;
      const tags = tagsOf(root);
      return tags[0] + mark + tags[1];
    });
    const at = whole.indexOf(mark);
    return [whole.slice(0, at), whole.slice(at + mark.length)];
  }

  function splittable(n) {
    return n.nodeType === Node.ELEMENT_NODE && n.namespaceURI === HTML_NS && !!n.firstChild &&
           !HELD_WHOLE.has(n.localName);
  }

  // The whole page: the parts as [parent, key, held as parts (1) or whole (0)], parents
  // before their children and children in order, and the texts (two for an element held
  // as parts, one for a whole part).
  function snapshot() {
    C.keys = new WeakMap();
    C.split = new WeakSet();
    C.changed.clear();
    C.tags.clear();
    C.counted.clear();
    C.ops = [];
    C.full = false;
    const root = document.documentElement;
    C.root = root;
    if (!root) return { parts: [-1, 0, 0], texts: [T.html()] };
    C.keys.set(root, 0);
    C.split.add(root);
    const parts = [-1, 0, 1];
    const texts = frameOf(root);
    // Level by level: a child is written whole, and when that is large, held as its parts
    // instead. Each level writes the page once at most, and the levels held as parts are
    // few, so that a page nested deeply costs no more than a few writings of it.
    const queue = [root];
    const levels = [0];
    for (let i = 0; i < queue.length; i++) {
      const parent = queue[i];
      const parentKey = C.keys.get(parent);
      for (let n = parent.firstChild; n; n = n.nextSibling) {
        const key = C.nextKey++;
        C.keys.set(n, key);
        // The body is held as its parts at once: it is most of the page.
        const text = n === document.body && splittable(n) ? null : textOf(n);
        if (text === null ||
            (text.length > WHOLE_CHARS && levels[i] < MOST_LEVELS && splittable(n))) {
          C.split.add(n);
          queue.push(n);
          levels.push(levels[i] + 1);
          parts.push(parentKey, key, 1);
          texts.push.apply(texts, tagsOf(n));
        } else {
          parts.push(parentKey, key, 0);
          texts.push(text);
        }
      }
    }
    return { parts: parts, texts: texts };
  }

  function noteChildren(r) {
    const parentKey = C.keys.get(r.target);
    C.counted.add(r.target);
    for (const n of r.removedNodes) {
      const key = C.keys.get(n);
      if (key === undefined || C.split.has(n)) {
        C.full = true;
        return;
      }
      C.ops.push(parentKey, -key, 0);
      C.keys.delete(n);
    }
    let after = 0;
    if (r.previousSibling) {
      after = C.keys.get(r.previousSibling);
      if (after === undefined) {
        C.full = true;
        return;
      }
    }
    for (const n of r.addedNodes) {
      const key = C.nextKey++;
      C.keys.set(n, key);
      C.ops.push(parentKey, key, after);
      C.changed.add(n);
      after = key;
    }
    if (C.ops.length > 3 * MOST_OPS) C.full = true;
  }

  function note(records) {
    if (!records.length) return;
    C.lastChange = Date.now();
    let last = null;
    for (let i = 0; i < records.length && !C.full; i++) {
      const r = records[i];
      const t = r.target;
      if (C.split.has(t)) {
        if (r.type === 'childList') noteChildren(r);
        else C.tags.add(t);
        continue;
      }
      if (t === last) continue;
      last = t;
      // The whole part the change is in: the node whose parent is held as parts.
      let n = t;
      while (n.parentNode && !C.split.has(n.parentNode)) n = n.parentNode;
      if (n.parentNode) C.changed.add(n);
      else if (n === document) C.full = true; // the document's own nodes
      // else: inside a node no longer in the page, whose removal is noted
    }
    if (!C.told) {
      C.told = true;
      T.notify(HOST_EVENT.CHANGED);
    }
  }

  const observer = new MutationObserver(note);

  // A page loaded or written: the host's next copy is a whole one.
  function restart() {
    observer.disconnect();
    C.epoch++;
    C.full = true;
    C.lastChange = 0;
    C.told = false;
    observer.observe(document, { subtree: true, childList: true, attributes: true,
                                 characterData: true });
  }

  // The texts of an answer go as one text, with their lengths: inline when small, else
  // kept for the host to read in pieces. The answer tells what making it cost (ms).
  const INLINE_CHARS = 256 * 1024;
  function pack(answer, texts, started) {
    answer.lengths = texts.map(function (s) { return s.length; }).join(',');
    const text = texts.join('');
    if (text.length <= INLINE_CHARS) {
      answer.text = text;
    } else {
      const begun = T.textBegin(text);
      answer.id = begun.id;
      answer.length = begun.length;
    }
    answer.cost = performance.now() - started;
    return answer;
  }

  // What changed since the host last asked, for its copy of epoch: the changed flag, the
  // time of the last change, the parts that came and went (ops), the counts of children of
  // the elements they came to or went from, and the texts of the elements whose tags
  // changed and of the whole parts that changed. whole: the whole page instead (as it is
  // given whenever the notes cannot tell).
  T.copyDelta = function (epoch, whole) {
    const started = performance.now();
    const dirty = T.copyState();
    C.told = true; // what the records say goes with this answer
    note(observer.takeRecords());
    C.told = false;
    const at = C.lastChange || Date.now();
    if (whole || C.full || epoch !== C.epoch || C.root !== document.documentElement || !C.root) {
      const page = snapshot();
      return pack({ epoch: C.epoch, full: true, dirty: dirty, at: at,
                    parts: page.parts.join(',') }, page.texts, started);
    }
    const texts = [];
    const tags = [];
    C.tags.forEach(function (el) {
      if (!C.keys.has(el)) return;
      tags.push(C.keys.get(el));
      texts.push.apply(texts, el === C.root ? frameOf(el) : tagsOf(el));
    });
    const wholeParts = [];
    C.changed.forEach(function (n) {
      if (!C.keys.has(n) || !n.parentNode || !C.split.has(n.parentNode)) return;
      wholeParts.push(C.keys.get(n));
      texts.push(textOf(n));
    });
    const counts = [];
    C.counted.forEach(function (el) { counts.push(C.keys.get(el), el.childNodes.length); });
    const answer = { epoch: C.epoch, full: false, dirty: dirty, at: at, ops: C.ops.join(','),
                     counts: counts.join(','), tags: tags.join(','), parts: wholeParts.join(',') };
    C.ops = [];
    C.changed.clear();
    C.tags.clear();
    C.counted.clear();
    return pack(answer, texts, started);
  };

  const attach = T.attach;
  T.attach = function () {
    const result = attach.apply(T, arguments);
    restart();
    return result;
  };

  // A write replaces the whole page; the notes start again once it is attached.
  const write = T.write;
  T.write = function () {
    observer.disconnect();
    return write.apply(T, arguments);
  };
})();
