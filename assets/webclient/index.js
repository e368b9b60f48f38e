// The export preview: asks the host's local web API for the grid of this page's export kind, follows the host's
// messages (flags, zoom, selection, print mode, actions) and reports back title, table size and visible columns.
(function () {
  'use strict';
  // The release notes and the scanner are pages of their own.
  if (window.vanrikPage === 'release-notes' || window.vanrikPage === 'scanner') return;

  var PAGES = ['MATRIX', 'MINIMALMATRIX', 'OVERVIEWMATRIX', 'ZONEMATRIX', 'INSPECTIONBOOK', 'INSPECTIONPLAN',
    'SENSORLIST', 'ACTUATORLIST', 'FAVORITELIST', 'ZONELIST', 'RESTRICTEDMATRIX', 'AGGREGATEDINSPECTIONBOOK',
    'MINIMALINSPECTIONPLAN'];
  var LABELS = {
    Markiert: 'Markiert', Name: 'Name', Geschoss: 'Geschoss', Anlage: 'Anlage', 'Auslösebereich': 'Auslösebereich',
    Typbezeichnung: 'Typbezeichnung', Alarmzustand: 'Alarmzustand', AlarmzustandAbbreviation: 'Kürzel',
    'Übertragungsweg': 'Übertragungsweg', Location: 'Einbauort', SpecialVerificationProperties: 'Besonderheiten',
    Melderart: 'Melderart', Aufschaltung: 'Aufschaltung', Aufschaltungsdetails: 'Aufschaltungsdetails', ASP: 'ASP',
    Steuergruppe: 'Steuergruppe', Koppelpunkt: 'Koppelpunkt', Farbe: 'Farbe', Beschreibung: 'Beschreibung'
  };
  var ELEMENT_COLUMNS = ['Markiert', 'Name', 'Geschoss', 'Anlage', 'Auslösebereich', 'Typbezeichnung', 'Alarmzustand',
    'AlarmzustandAbbreviation', 'Übertragungsweg', 'Location', 'SpecialVerificationProperties', 'Melderart',
    'Aufschaltung', 'Aufschaltungsdetails', 'ASP', 'Steuergruppe', 'Koppelpunkt'];
  var LIST_COLUMNS = {
    6: ELEMENT_COLUMNS.filter(function (c) { return c !== 'AlarmzustandAbbreviation'; }),
    7: ELEMENT_COLUMNS.filter(function (c) { return c !== 'Melderart'; }),
    8: ELEMENT_COLUMNS.filter(function (c) { return c !== 'Markiert'; }),
    9: ['Farbe', 'Name', 'Geschoss', 'Beschreibung']
  };

  var segments = location.pathname.replace(/^\/+|\/+$/g, '').split('/');
  var pageType = Math.max(0, PAGES.indexOf((segments[0] || '').toUpperCase()));
  var extra = segments.length > 1 ? '/' + encodeURIComponent(decodeURIComponent(segments[1])) : '';

  var grid = document.getElementById('grid');
  var columnsBar = document.getElementById('columns');
  var toast = document.getElementById('toast');
  var state = {
    flags: null, features: null, zoom: 1, printing: false, selection: null, loading: false, reloadPending: false,
    loaded: false, names: null, region: 'de-DE'
  };

  function post(text) {
    window.external.invoke(String(text));
  }

  function postList(list) {
    post(JSON.stringify(list.map(function (v) { return String(v); })));
  }

  // The host answers a failed request with its reason as {"vanrikApiError": reason}.
  var FAILURE_MARK = '{"vanrikApiError":';

  function hostFailure(text) {
    if (text.lastIndexOf(FAILURE_MARK, 0) !== 0) return null;
    try { return String(JSON.parse(text).vanrikApiError); } catch (e) { return null; }
  }

  // Same-origin requests to the host: the engine refuses fetch() on the client's own scheme.
  function request(path, done, fail) {
    var xhr = new XMLHttpRequest();
    xhr.open('GET', path);
    xhr.onload = function () {
      if (xhr.status !== 200) { if (fail) fail(xhr.status); return; }
      var text;
      try { text = xhr.responseText; } catch (e) { if (fail) fail(String(e.message || e)); return; }
      var failure = hostFailure(text);
      if (failure === null) done(text); else if (fail) fail(failure);
    };
    xhr.onerror = function () { if (fail) fail(0); };
    xhr.send();
  }

  function tableSizeInInches() {
    // Measured unzoomed, as the page is printed; CSS pixels are 1/96 inch.
    var zoom = grid.style.zoom;
    grid.style.zoom = '1';
    var rect = grid.getBoundingClientRect();
    var size = [Math.ceil(rect.width) / 96, Math.ceil(rect.height) / 96];
    grid.style.zoom = zoom;
    return size.map(function (v) { return Math.round(v * 1000) / 1000; });
  }

  function reportSize() {
    if (!state.loaded) return;
    var size = tableSizeInInches();
    if (size[0] > 0 && size[1] > 0) postList(['table_dimension', size[0], size[1]]);
  }

  // At the host's zoom 1 a sheet wider than the view is shrunk to its width, so that the whole matrix shows (the
  // sensor columns of a matrix lie right of a wide block of actuator columns, wider still where the system column
  // shows), but never so far that its 10-point text is below 5 pixels, where no one could read it; the host's steps
  // scale from there. Printing and the reported size stay unscaled.
  var MIN_FIT = 5 / (10 * 96 / 72);

  function fitScale() {
    var room = document.getElementById('preview').clientWidth - 24;
    var zoom = grid.style.zoom;
    grid.style.zoom = '1';
    var width = grid.getBoundingClientRect().width;
    grid.style.zoom = zoom;
    return room > 0 && width > room ? Math.max(MIN_FIT, room / width) : 1;
  }

  function applyZoom() {
    grid.style.zoom = state.printing ? '1' : String(state.zoom * fitScale());
  }

  function loadNames() {
    request('/api/project', function (text) {
      var names = { elements: {}, zones: {} };
      try {
        var project = JSON.parse(text);
        (project.Sensors || []).concat(project.Actuators || []).forEach(function (e) {
          if (e && e.ExportId) names.elements[String(e.ExportId).toLowerCase()] = e.Name || '';
        });
        (project.Zones || []).forEach(function (z) {
          if (z && z.ZoneId !== null && z.ZoneId !== undefined) names.zones[String(z.ZoneId)] = z.Name || '';
        });
      } catch (e) { /* an unreadable project leaves the selection unmarked */ }
      state.names = names;
      markSelection();
    });
  }

  function markSelection() {
    Array.prototype.forEach.call(grid.querySelectorAll('.vk-selected'), function (c) {
      c.classList.remove('vk-selected');
    });
    // A print shows the document, not what the planner has selected on the plan.
    if (state.printing || state.selection === null || !state.names) return;
    var name = typeof state.selection === 'number' ? state.names.zones[String(state.selection)]
      : state.names.elements[String(state.selection).toLowerCase()];
    if (!name) return;
    var first = null;
    Array.prototype.forEach.call(grid.querySelectorAll('td'), function (cell) {
      var text = cell.textContent;
      if (text === name || text.indexOf(name + ' ') === 0 || text.indexOf(name + '\n') === 0) {
        cell.classList.add('vk-selected');
        if (!first) first = cell;
      }
    });
    if (first && !state.printing) first.scrollIntoView({ block: 'nearest', inline: 'nearest' });
  }

  function loadTitle() {
    var query = '?region=' + encodeURIComponent(state.region) + '&partial=false';
    request('/api/title/' + pageType + query, function (title) {
      document.title = title;
      postList(['title_received']);
    }, function () {
      postList(['title_received']);
    });
  }

  // The document's sheets: the first comes with the page, the others when they scroll into view (or all of them
  // for a print), a few per request, one request at a time.
  var sheets = { names: [], loaded: [], queue: [], busy: false, waiters: [], observer: null };
  var VISIBLE_BATCH = 3;
  var PRINT_BATCH = 20;
  // The host stops the build of this page's older request when a newer one comes (a reload while a sheet loads).
  var client = Date.now().toString(36) + Math.random().toString(36).slice(2);

  function previewPath(first, count) {
    return '/api/preview/' + pageType + extra + '?sheet=' + first + '&count=' + count + '&client=' + client;
  }

  function slotOf(index) {
    return grid.querySelector('.vk-slot[data-index="' + index + '"]');
  }

  function buildSlots(names) {
    if (sheets.observer) sheets.observer.disconnect();
    sheets.names = names;
    sheets.loaded = names.map(function () { return false; });
    sheets.queue = [];
    grid.innerHTML = '';
    names.forEach(function (name, index) {
      var slot = document.createElement('div');
      slot.className = 'vk-slot vk-pending';
      slot.setAttribute('data-index', String(index));
      var label = document.createElement('div');
      label.className = 'vk-slot-name';
      label.textContent = name;
      slot.appendChild(label);
      grid.appendChild(slot);
    });
    if ('IntersectionObserver' in window) {
      sheets.observer = new IntersectionObserver(function (entries) {
        entries.forEach(function (entry) {
          if (entry.isIntersecting) want(Number(entry.target.getAttribute('data-index')));
        });
      }, { rootMargin: '600px' });
    }
  }

  // An answer's sheets in their places; the answer's style goes with the first of them.
  function placeSheets(answer) {
    (answer.sheets || []).forEach(function (html, offset) {
      var index = answer.first + offset;
      var slot = slotOf(index);
      if (!slot) return;
      slot.innerHTML = (offset === 0 ? '<style>' + (answer.style || '') + '</style>' : '') + html;
      slot.classList.remove('vk-pending');
      sheets.loaded[index] = true;
      if (sheets.observer) sheets.observer.unobserve(slot);
    });
  }

  function watchPending() {
    if (!sheets.observer) {
      sheets.loaded.forEach(function (done, index) { if (!done) want(index); });
      return;
    }
    sheets.loaded.forEach(function (done, index) {
      var slot = slotOf(index);
      if (!done && slot) sheets.observer.observe(slot);
    });
  }

  function want(index) {
    if (index < 0 || index >= sheets.loaded.length || sheets.loaded[index]) return;
    if (sheets.queue.indexOf(index) < 0) sheets.queue.push(index);
    loadQueued();
  }

  function loadQueued() {
    if (sheets.busy || state.loading) return;
    sheets.queue = sheets.queue.filter(function (i) { return !sheets.loaded[i]; }).sort(function (a, b) { return a - b; });
    if (!sheets.queue.length) { allLoadedCheck(); return; }
    var first = sheets.queue[0];
    var limit = state.printing ? PRINT_BATCH : VISIBLE_BATCH;
    var count = 1;
    while (count < limit && first + count < sheets.loaded.length && !sheets.loaded[first + count]) count++;
    sheets.busy = true;
    var names = sheets.names;
    request(previewPath(first, count), function (text) {
      sheets.busy = false;
      // A reload meanwhile has other sheets.
      if (names !== sheets.names) { loadQueued(); return; }
      var answer = null;
      try { answer = JSON.parse(text); } catch (e) { answer = null; }
      if (answer) placeSheets(answer);
      for (var i = first; i < first + count; i++) sheets.loaded[i] = true;
      afterSheetsPlaced();
      loadQueued();
    }, function () {
      sheets.busy = false;
      // A reload meanwhile has other sheets.
      if (names !== sheets.names) { loadQueued(); return; }
      for (var i = first; i < first + count; i++) {
        sheets.loaded[i] = true;
        var slot = slotOf(i);
        if (slot) slot.classList.add('vk-failed');
      }
      loadQueued();
    });
  }

  function allSheetsLoaded() {
    return !state.loading && !sheets.busy && sheets.loaded.every(function (done) { return done; });
  }

  function allLoadedCheck() {
    if (!allSheetsLoaded()) return;
    var waiters = sheets.waiters;
    sheets.waiters = [];
    waiters.forEach(function (done) { done(); });
  }

  // A print holds every sheet: the rest is loaded first.
  function whenAllSheetsLoaded(done) {
    sheets.waiters.push(done);
    sheets.loaded.forEach(function (loaded, index) {
      if (!loaded && sheets.queue.indexOf(index) < 0) sheets.queue.push(index);
    });
    loadQueued();
    allLoadedCheck();
  }

  // The size is reported for a print, and once the page has loaded: a report now could arrive after the host has
  // begun to wait for the size of every sheet.
  function afterSheetsPlaced() {
    applyZoom();
    markSelection();
  }

  function printReady() {
    if (!state.printing) return;
    applyZoom();
    markSelection();
    reportSize();
    postList(['title_received']);
  }

  function loadGrid() {
    if (state.loading) { state.reloadPending = true; return; }
    state.loading = true;
    document.body.classList.add('loading');
    request(previewPath(0, 1), function (text) {
      var answer = null;
      var reason = '';
      try { answer = JSON.parse(text); } catch (e) { answer = null; reason = String(e.message || e); }
      if (!answer) {
        showLoadError(reason || 'unreadable answer');
      } else {
        buildSlots(answer.names && answer.names.length ? answer.names : ['']);
        placeSheets(answer);
      }
      finishLoad();
    }, function (status) {
      showLoadError(status);
      finishLoad();
    });
  }

  // The reason shows on the page and goes to the host's log.
  function showLoadError(reason) {
    buildSlots([]);
    var message = document.createElement('p');
    message.className = 'vk-error';
    message.textContent = 'Die Vorschau konnte nicht geladen werden (' + reason + ').';
    grid.innerHTML = '';
    grid.appendChild(message);
    postList(['preview_failed', reason]);
  }

  function finishLoad() {
    state.loading = false;
    state.loaded = true;
    document.body.classList.remove('loading');
    applyZoom();
    markSelection();
    // While a print waits, size and title are reported once every sheet is in the page.
    if (!state.printing) {
      reportSize();
      loadTitle();
    }
    if (state.reloadPending) {
      state.reloadPending = false;
      loadGrid();
      return;
    }
    watchPending();
    if (state.printing) whenAllSheetsLoaded(printReady);
    loadQueued();
  }

  function buildColumnToggles() {
    var all = LIST_COLUMNS[pageType];
    if (!all) return;
    request('/api/visible-props/' + pageType, function (text) {
      var visible = text ? text.split(',') : all.slice();
      columnsBar.innerHTML = '';
      all.forEach(function (name) {
        var label = document.createElement('label');
        var box = document.createElement('input');
        box.type = 'checkbox';
        box.value = name;
        box.checked = visible.indexOf(name) >= 0;
        box.addEventListener('change', onColumnToggled);
        label.appendChild(box);
        label.appendChild(document.createTextNode(' ' + (LABELS[name] || name)));
        columnsBar.appendChild(label);
      });
      columnsBar.hidden = false;
    });
  }

  function onColumnToggled() {
    var names = Array.prototype.filter.call(columnsBar.querySelectorAll('input'), function (b) { return b.checked; })
      .map(function (b) { return b.value; });
    // At least one column stays: the host keeps no empty list.
    if (!names.length) { this.checked = true; return; }
    postList(['visible_properties', pageType].concat(names));
    // The host takes the message before the grid is asked for again.
    setTimeout(loadGrid, 50);
  }

  function showToast() {
    toast.hidden = false;
    clearTimeout(showToast.timer);
    showToast.timer = setTimeout(function () { toast.hidden = true; }, 2000);
  }

  function onAction(action) {
    if (action === 'scrollToTop') {
      window.scrollTo(0, 0);
      document.getElementById('preview').scrollTop = 0;
    } else if (action === 'refresh') {
      loadGrid();
    } else if (action === 'toast') {
      showToast();
    }
  }

  function onMessage(event) {
    var data = event.data || {};
    var content = data.message;
    switch (data.messageType) {
      case 'flag':
        state.flags = content;
        if (!state.loaded && !state.loading) loadGrid();
        break;
      case 'featureflag':
        state.features = content;
        break;
      case 'zoom':
        state.zoom = parseFloat(content) || 1;
        applyZoom();
        break;
      case 'select':
        state.selection = content;
        markSelection();
        break;
      case 'print':
        state.printing = content === true;
        document.body.classList.toggle('printing', state.printing);
        if (state.printing && window.getSelection) window.getSelection().removeAllRanges();
        applyZoom();
        markSelection();
        // The size and the title are reported again once every sheet is in the page.
        if (state.printing) whenAllSheetsLoaded(printReady); else reportSize();
        break;
      case 'action':
        onAction(content);
        break;
    }
  }

  grid.addEventListener('dblclick', function (event) {
    if (!state.features || !state.features.navigationEnabled || !state.names) return;
    var cell = event.target.closest('td');
    if (!cell) return;
    var text = cell.textContent;
    Object.keys(state.names.elements).forEach(function (id) {
      if (state.names.elements[id] && text === state.names.elements[id]) request('/api/elements/jump/' + id, function () {});
    });
  });

  window.vanrikHost.addEventListener('message', onMessage);
  // The view is sized when its tab shows and whenever its window changes.
  window.addEventListener('resize', function () { if (state.loaded) applyZoom(); });
  request('/api/project-props', function (text) {
    try { state.region = JSON.parse(text).region || 'de-DE'; } catch (e) { /* keep the default region */ }
  });
  loadNames();
  buildColumnToggles();
  if (document.readyState === 'loading') {
    document.addEventListener('DOMContentLoaded', function () { post('domloaded'); });
  } else {
    post('domloaded');
  }
})();
