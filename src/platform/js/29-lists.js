// Indent and Outdent in a list (the commands, Tab and Shift+Tab): the selected items move
// a level in or out as they are, each the same element with every attribute it has, so
// that a link to an item's id still finds it. Indent nests an item as a list inside the
// item before it (the engine's own writes the new list into the list itself, which no
// validator takes, and its Outdent rebuilds the item without its attributes). An item with
// no item before it, or at the list's top level, has no level to go to and stays.
(function () {
  'use strict';
  const T = window.__tsly;

  function isList(el) { return !!el && (el.tagName === 'UL' || el.tagName === 'OL'); }
  function isItem(el) { return !!el && el.tagName === 'LI'; }

  function shows(node) {
    return node.nodeType === Node.ELEMENT_NODE ||
           (node.nodeType === Node.TEXT_NODE && /\S/.test(node.data));
  }

  function previousItem(li) {
    let el = li.previousElementSibling;
    while (el && !isItem(el)) el = el.previousElementSibling;
    return el;
  }

  // The list item the point is in, or null.
  function itemAt(node) {
    const el = T.elementOf(node);
    const li = el && el.closest('li');
    return li && T.inBody(li) && isList(li.parentElement) ? li : null;
  }

  // Whether the range ends at the very start of el (a paragraph's selection ends there).
  function endsAtStartOf(r, el) {
    const before = document.createRange();
    before.setStart(el, 0);
    before.setEnd(r.endContainer, r.endOffset);
    return before.toString() === '' && !before.cloneContents().querySelector('img, hr, table');
  }

  // The list items the selection covers, in the page's order, none inside another of
  // them; [] when the selection does not start in a list item.
  function selectedItems() {
    const r = T.range();
    const focus = T.focusElement();
    const first = focus && itemAt(focus);
    if (!r || !first) return [];
    if (r.collapsed || T.selectedElement()) return [first];
    const root = T.elementOf(r.commonAncestorContainer);
    // A selection that ends at an item's very start (as a line's does) leaves that item out.
    const end = itemAt(r.endContainer);
    const out = end && endsAtStartOf(r, end) ? end : null;
    const items = Array.prototype.filter.call(root.getElementsByTagName('li'), function (li) {
      return li !== out && r.intersectsNode(li) && isList(li.parentElement);
    });
    const top = root.closest('li');
    if (!items.length && top) items.push(top);
    const chosen = new Set(items);
    return items.filter(function (li) {
      for (let p = li.parentElement; p && p !== root; p = p.parentElement) {
        if (chosen.has(p)) return false;
      }
      return true;
    });
  }

  function canIndent(li) { return !!previousItem(li) || isList(li.previousElementSibling); }

  function canOutdent(li) {
    const outer = li.parentElement.parentElement;
    return isList(outer) || (isItem(outer) && isList(outer.parentElement));
  }

  // Moves the item into a list at the end of the item before it: the list already there
  // when it is of the item's kind and ends that item, else a new one.
  function indentItem(li) {
    // A list written straight into the list (as older editors nested) takes the item at its
    // end, so that the items keep their order.
    if (isList(li.previousElementSibling)) {
      li.previousElementSibling.appendChild(li);
      return true;
    }
    const prev = previousItem(li);
    if (!prev) return false;
    let last = prev.lastChild;
    while (last && !shows(last)) last = last.previousSibling;
    let sub = last && last.tagName === li.parentElement.tagName ? last : null;
    if (!sub) {
      sub = document.createElement(li.parentElement.tagName.toLowerCase());
      prev.appendChild(sub);
    }
    sub.appendChild(li);
    return true;
  }

  // Moves the item out of its list to just after the item (or list) that holds that list;
  // the items after it in its list stay under it, as a list of its own.
  function outdentItem(li) {
    if (!canOutdent(li)) return false;
    const list = li.parentElement;
    const outer = list.parentElement;
    const after = isItem(outer) ? outer : list;
    const first = !previousItem(li);
    let rest = null;
    if (Array.prototype.some.call(list.children, function (el) {
      return isItem(el) && (li.compareDocumentPosition(el) & Node.DOCUMENT_POSITION_FOLLOWING);
    })) {
      if (first) {
        rest = list; // the list itself goes under the item, with its attributes
      } else {
        rest = list.cloneNode(false);
        rest.removeAttribute('id');
        while (li.nextSibling) rest.appendChild(li.nextSibling);
      }
    }
    after.parentNode.insertBefore(li, after.nextSibling);
    if (rest) {
      li.appendChild(rest);
    } else if (!Array.prototype.some.call(list.childNodes, shows)) {
      list.remove();
    }
    return true;
  }

  // Runs move on the selected items, the selection kept where it was.
  function moveItems(items, move) {
    const sel = getSelection();
    const control = T.selectedElement();
    const kept = sel.rangeCount ? [sel.anchorNode, sel.anchorOffset, sel.focusNode, sel.focusOffset]
                                : null;
    let moved = false;
    items.forEach(function (li) { if (move(li)) moved = true; });
    if (!moved) return false;
    if (control && document.contains(control)) {
      T.selectElement(control);
    } else if (kept && document.contains(kept[0]) && document.contains(kept[2])) {
      try {
        sel.setBaseAndExtent(kept[0], kept[1], kept[2], kept[3]);
      } catch (e) { /* the selection stays where the moves left it */ }
    }
    T.displayChanged();
    return true;
  }

  T.lists = {
    // Whether Indent and Outdent act on list items: the selection starts in one.
    active: function () { return !!itemAt(T.focusElement()); },
    canIndent: function () { return selectedItems().some(canIndent); },
    canOutdent: function () { return selectedItems().some(canOutdent); },
    indent: function () { return moveItems(selectedItems(), indentItem); },
    outdent: function () { return moveItems(selectedItems(), outdentItem); },
  };
})();
