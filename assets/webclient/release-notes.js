// What is new: the release notes from the host's local web API, each with title, date, content and a link to its
// page. The content is the help site's HTML; only an allow-listed copy of it reaches the page.
(function () {
  'use strict';

  var path = location.pathname.replace(/^\/+|\/+$/g, '').toLowerCase();
  if (path !== 'release-notes') return;
  window.vanrikPage = 'release-notes';

  // Elements copied with their children; anything else gives only its children, and these give nothing at all.
  var KEPT = ['P', 'H1', 'H2', 'H3', 'H4', 'H5', 'H6', 'UL', 'OL', 'LI', 'EM', 'STRONG', 'B', 'I', 'CODE', 'PRE',
    'BR', 'A', 'IMG', 'BLOCKQUOTE'];
  var DROPPED = ['SCRIPT', 'STYLE', 'IFRAME', 'OBJECT', 'EMBED', 'TEMPLATE', 'NOSCRIPT', 'SVG', 'MATH', 'FORM',
    'INPUT', 'BUTTON', 'TEXTAREA', 'SELECT', 'LINK', 'META', 'BASE', 'FRAME', 'FRAMESET', 'VIDEO', 'AUDIO'];

  function httpsAddress(text) {
    try {
      var url = new URL(text);
      return url.protocol === 'https:' ? url.href : null;
    } catch (e) {
      return null;
    }
  }

  function copyChildren(from, to) {
    for (var node = from.firstChild; node; node = node.nextSibling) copyNode(node, to);
  }

  function copyNode(node, to) {
    if (node.nodeType === Node.TEXT_NODE) {
      to.appendChild(document.createTextNode(node.nodeValue));
      return;
    }
    if (node.nodeType !== Node.ELEMENT_NODE) return;
    var name = node.nodeName.toUpperCase();
    if (DROPPED.indexOf(name) >= 0) return;
    if (KEPT.indexOf(name) < 0) {
      copyChildren(node, to);
      return;
    }
    var copy = document.createElement(name);
    if (name === 'A') {
      var href = httpsAddress(node.getAttribute('href') || '');
      if (!href) {
        copyChildren(node, to);
        return;
      }
      copy.setAttribute('href', href);
    } else if (name === 'IMG') {
      var src = httpsAddress(node.getAttribute('src') || '');
      if (!src) return;
      copy.setAttribute('src', src);
      copy.setAttribute('alt', node.getAttribute('alt') || '');
    }
    copyChildren(node, copy);
    to.appendChild(copy);
  }

  // Parsed in a document of its own that runs no script and loads nothing; only the copy is shown.
  function sanitised(html) {
    var parsed = new DOMParser().parseFromString(String(html || ''), 'text/html');
    var fragment = document.createDocumentFragment();
    copyChildren(parsed.body, fragment);
    return fragment;
  }

  function request(address, done, fail) {
    var xhr = new XMLHttpRequest();
    xhr.open('GET', address);
    xhr.onload = function () {
      if (xhr.status === 200) done(xhr.responseText); else fail(xhr.status);
    };
    xhr.onerror = function () { fail(0); };
    xhr.send();
  }

  function openExternally(address) {
    request('/api/open-link/' + encodeURIComponent(address), function () {}, function () {});
  }

  function formatDate(text) {
    var date = new Date(text);
    if (isNaN(date.getTime())) return '';
    return date.toLocaleDateString(document.documentElement.lang || 'de', { year: 'numeric', month: 'long', day: 'numeric' });
  }

  function render(list, notes) {
    list.textContent = '';
    notes.forEach(function (note) {
      if (!note) return;
      var article = document.createElement('article');
      article.className = 'release-note';
      var title = document.createElement('h2');
      title.textContent = note.Title || '';
      var date = document.createElement('time');
      date.textContent = formatDate(note.PublishDate);
      var content = document.createElement('div');
      content.className = 'content';
      content.appendChild(sanitised(note.RawContent));
      article.appendChild(title);
      article.appendChild(date);
      article.appendChild(content);
      var source = httpsAddress(note.Source || '');
      if (source) {
        var link = document.createElement('a');
        link.className = 'source';
        link.href = source;
        link.textContent = document.documentElement.lang === 'en' ? 'Read more' : 'Weiterlesen';
        article.appendChild(link);
      }
      list.appendChild(article);
    });
  }

  function start() {
    document.title = 'Release Notes';
    document.body.className = 'release-notes';
    document.body.textContent = '';
    var list = document.createElement('main');
    list.id = 'release-notes';
    var status = document.createElement('p');
    status.className = 'status';
    status.textContent = '…';
    list.appendChild(status);
    document.body.appendChild(list);
    // Links leave the view: the host opens them in the browser.
    list.addEventListener('click', function (event) {
      var anchor = event.target.closest('a');
      if (!anchor) return;
      event.preventDefault();
      openExternally(anchor.href);
    });
    request('/api/release-notes', function (text) {
      var notes;
      try { notes = JSON.parse(text); } catch (e) { notes = null; }
      if (!Array.isArray(notes) || notes.length === 0) {
        status.textContent = document.documentElement.lang === 'en' ? 'No release notes.' : 'Keine Versionshinweise.';
        return;
      }
      render(list, notes);
      document.body.setAttribute('data-loaded', String(list.querySelectorAll('article').length));
    }, function () {
      status.textContent = document.documentElement.lang === 'en'
        ? 'The release notes could not be loaded.' : 'Die Versionshinweise konnten nicht geladen werden.';
      document.body.setAttribute('data-loaded', 'failed');
    });
    // The host reloads the page only after it has reported its document.
    if (window.external && typeof window.external.invoke === 'function') window.external.invoke('domloaded');
  }

  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start); else start();
})();
