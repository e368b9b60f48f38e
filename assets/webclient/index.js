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
    flags: null, features: null, zoom: 1, scale: 1, printing: false, selection: null, loading: false, reloadPending: false,
    loaded: false, names: null, namesAsked: false, region: 'de-DE'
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
    return xhr;
  }

  function tableSizeInInches() {
    // The grid's own size, unscaled, as the page is printed; CSS pixels are 1/96 inch.
    var size = [Math.ceil(grid.offsetWidth) / 96, Math.ceil(grid.offsetHeight) / 96];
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
    var width = grid.offsetWidth;
    return room > 0 && width > room ? Math.max(MIN_FIT, room / width) : 1;
  }

  // The grid is scaled as a picture, so that its layout, and with it the rows of the windows of a sheet, stays that
  // of the sheet at its own size (a zoomed layout rounds borders up to whole pixels, and windows side by side would
  // no longer meet); its margins give back the room it no longer fills, or take more. The view keeps its place in
  // the document.
  function applyZoom() {
    keepingThePlace(function () {
      var scale = state.printing ? 1 : state.zoom * fitScale();
      state.scale = scale;
      if (scale === 1) {
        grid.style.transform = '';
        grid.style.marginRight = '';
        grid.style.marginBottom = '';
        return;
      }
      grid.style.transform = 'scale(' + scale + ')';
      grid.style.marginRight = (-grid.offsetWidth * (1 - scale)) + 'px';
      grid.style.marginBottom = (-grid.offsetHeight * (1 - scale)) + 'px';
    });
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
      markSelection(true);
    });
  }

  // Marks the cells of the selected element or zone; `scroll` brings the first of them into view (only when the
  // selection changes: windows that come while the planner scrolls must not pull the view back).
  // `within` (a window that has just come) is marked alone, leaving the marks of the others as they are.
  function markSelection(scroll, within) {
    if (!within) {
      Array.prototype.forEach.call(grid.querySelectorAll('.vk-selected'), function (c) {
        c.classList.remove('vk-selected');
      });
    }
    // A print shows the document, not what the planner has selected on the plan.
    if (state.printing || state.selection === null || !state.names) return;
    var name = typeof state.selection === 'number' ? state.names.zones[String(state.selection)]
      : state.names.elements[String(state.selection).toLowerCase()];
    if (!name) return;
    var first = null;
    Array.prototype.forEach.call((within || grid).querySelectorAll('td'), function (cell) {
      var text = cell.textContent;
      if (text === name || text.indexOf(name + ' ') === 0 || text.indexOf(name + '\n') === 0) {
        cell.classList.add('vk-selected');
        if (!first) first = cell;
      }
    });
    if (scroll && first && !state.printing) first.scrollIntoView({ block: 'nearest', inline: 'nearest' });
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

  // The document's sheets, each in windows of rows and columns ("tiles") asked for as they come into view, a few at
  // a time; a sheet's first window brings the sheet's size, so that the page holds the room of the whole sheet at
  // once and places every window where it lies. A print asks for every window of every sheet.
  var TILE_ROWS = 100;
  var TILE_COLUMNS = 60;
  // Windows kept in the page; those longest out of view go (a print keeps all).
  var MAX_TILES = 48;
  var MAX_IN_FLIGHT = 3;
  // What lies this far (CSS pixels) outside the view is asked for already.
  var MARGIN = 400;
  // slots: the placeholder of every sheet by index; shown: the indexes of the sheets whose first window came.
  var sheets = { names: [], info: [], slots: [], shown: [], waiters: [], inFlight: {}, build: 0, timer: 0 };
  // The host keeps the document this page's preview is cut from: one per page ("client") and build of the choices.
  var client = Date.now().toString(36) + Math.random().toString(36).slice(2);

  function previewPath(index, row, column, sizes) {
    return '/api/preview/' + pageType + extra + '?sheet=' + index + '&count=1&rows=' + row + '-' +
      (row + TILE_ROWS - 1) + '&cols=' + column + '-' + (column + TILE_COLUMNS - 1) + (sizes ? '' : '&sizes=0') +
      '&client=' + client + '&build=' + sheets.build;
  }

  // A plan has a sheet per scenario, thousands of them: slots are found by index, not by a search of the page.
  function slotOf(index) {
    var slot = sheets.slots[index];
    return slot && slot.parentNode === grid ? slot : null;
  }

  function tileKey(index, row, column) {
    return index + ':' + row + ':' + column;
  }

  function abortAll() {
    Object.keys(sheets.inFlight).forEach(function (key) { sheets.inFlight[key].xhr.abort(); });
    sheets.inFlight = {};
  }

  function buildSlots(names) {
    sheets.names = names;
    sheets.info = names.map(function () { return null; });
    sheets.slots = [];
    sheets.shown = [];
    grid.innerHTML = '';
    names.forEach(function (name, index) {
      var slot = document.createElement('div');
      slot.setAttribute('data-index', String(index));
      makePending(slot, name);
      grid.appendChild(slot);
      sheets.slots.push(slot);
    });
  }

  // A sheet not sized yet: a placeholder with its name.
  function makePending(slot, name) {
    slot.className = 'vk-slot vk-pending';
    slot.innerHTML = '';
    var label = document.createElement('div');
    label.className = 'vk-slot-name';
    label.textContent = name;
    slot.appendChild(label);
  }

  // The engine lays a page out up to about 33.5 million pixels and loses what lies beyond; a plan has thousands of
  // sheets of thousands of rows each. The sheets shown at their size stay within this many CSS pixels (unscaled):
  // past it, those farthest from the sheet just sized become placeholders again, and come back when the planner
  // scrolls to them (the tests give a smaller budget). Whether any went.
  var SIZED_BUDGET = window.vanrikSizedBudget || 8000000;
  var PIXELS_PER_MM = 96 / 25.4;

  function keepWithinBudget(sized) {
    var heightOf = function (index) { return sheets.info[index].height * PIXELS_PER_MM; };
    var total = 0;
    sheets.shown.forEach(function (index) { total += heightOf(index); });
    if (total <= SIZED_BUDGET) return false;
    var near = {};
    near[sized] = true;
    nearIndexes().forEach(function (index) { near[index] = true; });
    var far = sheets.shown.filter(function (index) { return !near[index]; });
    far.sort(function (a, b) { return Math.abs(b - sized) - Math.abs(a - sized); });
    var gone = {};
    for (var i = 0; i < far.length && total > SIZED_BUDGET; i++) {
      total -= heightOf(far[i]);
      gone[far[i]] = true;
      sheets.info[far[i]] = null;
      makePending(sheets.slots[far[i]], sheets.names[far[i]]);
    }
    sheets.shown = sheets.shown.filter(function (index) { return !gone[index]; });
    return i > 0;
  }

  // The start of every row or column in millimetres, and one past the last.
  function startsOf(sizes) {
    var starts = [0];
    for (var i = 0; i < sizes.length; i++) starts.push(starts[i] + sizes[i]);
    return starts;
  }

  // The row or column whose stretch holds the place (millimetres).
  function indexAt(starts, at) {
    var low = 0;
    var high = starts.length - 2;
    if (high < 0) return 0;
    while (low < high) {
      var middle = (low + high + 1) >> 1;
      if (starts[middle] <= at) low = middle; else high = middle - 1;
    }
    return low;
  }

  // An answer's window in its sheet; the sheet's first answer sizes it (one asked `withSizes`).
  function placeAnswer(index, answer, withSizes) {
    var part = (answer.windows || [])[0];
    var html = (answer.sheets || [])[0];
    var slot = slotOf(index);
    if (!slot || !part || typeof html !== 'string') return;
    var holder = document.createElement('div');
    holder.innerHTML = html;
    var section = holder.querySelector('.vk-sheet');
    var win = holder.querySelector('.vk-window');
    var info = sheets.info[index];
    if (!info) {
      // A window asked for before its sheet went back to its placeholder cannot size it.
      if (!section || !withSizes) return;
      info = sheets.info[index] = {
        rows: part.rows, columns: part.columns, width: part.width, height: part.height,
        rowStarts: startsOf(part.heights || []), columnStarts: startsOf(part.widths || []), section: section,
        tiles: {}
      };
      sheets.shown.push(index);
      section.innerHTML = '';
      section.style.width = part.width + 'mm';
      section.style.height = part.height + 'mm';
      slot.innerHTML = '';
      slot.appendChild(section);
      slot.classList.remove('vk-pending');
    }
    if (!win) return;
    var key = tileKey(index, part.window[0], part.window[2]);
    if (info.tiles[key]) return;
    win.style.left = part.left + 'mm';
    win.style.top = part.top + 'mm';
    var style = document.createElement('style');
    style.textContent = answer.style || '';
    win.insertBefore(style, win.firstChild);
    info.section.appendChild(win);
    info.tiles[key] = { element: win, seen: Date.now() };
    return win;
  }

  function scroller() {
    return document.scrollingElement || document.documentElement;
  }

  // Whether the planner has scrolled the page to its end.
  function atThePagesEnd() {
    var root = scroller();
    return !state.printing && root.scrollTop > 0 && root.scrollTop + root.clientHeight >= root.scrollHeight - 2;
  }

  // Where the view lies in the document: at the page's end (Ctrl+End, the thumb at the bottom: the end stays in
  // view however much the sheets sized there push it down), or the first sheet in view and how far down it the
  // view begins, unscaled; none at the page's top, which stays there.
  function viewPlace() {
    var root = scroller();
    if (state.printing || root.scrollTop <= 0) return null;
    if (atThePagesEnd()) return { end: true };
    var index = firstSlotReaching(0);
    if (index >= sheets.slots.length) return null;
    return { index: index, down: -viewRect(sheets.slots[index]).top / state.scale };
  }

  function keepingThePlace(change) {
    var place = viewPlace();
    change();
    restorePlace(place);
  }

  function restorePlace(place) {
    if (!place) return;
    var root = scroller();
    if (place.end) {
      root.scrollTop = root.scrollHeight;
      return;
    }
    var slot = slotOf(place.index);
    if (slot) root.scrollTop += viewRect(slot).top + place.down * state.scale;
  }

  // An element's rectangle in view pixels.
  function viewRect(element) {
    return element.getBoundingClientRect();
  }

  // The tiles of a sheet that lie in the view (or all of them for a print), as [row, column] of their corners.
  function tilesOf(index) {
    var info = sheets.info[index];
    if (!info || !info.rows || !info.columns) return [];
    var first = [0, 0];
    var last = [info.rows - 1, info.columns - 1];
    if (!state.printing) {
      var rect = viewRect(info.section);
      if (rect.width <= 0 || rect.height <= 0) return [];
      // Millimetres per pixel as the sheet is shown now, whatever the zoom.
      var across = info.width / rect.width;
      var down = info.height / rect.height;
      var x0 = (-MARGIN - rect.left) * across;
      var x1 = (window.innerWidth + MARGIN - rect.left) * across;
      var y0 = (-MARGIN - rect.top) * down;
      var y1 = (window.innerHeight + MARGIN - rect.top) * down;
      if (x1 < 0 || y1 < 0 || x0 > info.width || y0 > info.height) return [];
      first = [indexAt(info.rowStarts, Math.max(0, y0)), indexAt(info.columnStarts, Math.max(0, x0))];
      last = [indexAt(info.rowStarts, Math.min(info.height, y1)), indexAt(info.columnStarts, Math.min(info.width, x1))];
    }
    var tiles = [];
    for (var r = Math.floor(first[0] / TILE_ROWS); r <= Math.floor(last[0] / TILE_ROWS); r++) {
      for (var c = Math.floor(first[1] / TILE_COLUMNS); c <= Math.floor(last[1] / TILE_COLUMNS); c++)
        tiles.push([r * TILE_ROWS, c * TILE_COLUMNS]);
    }
    return tiles;
  }

  function nearView(element) {
    var rect = viewRect(element);
    return rect.bottom >= -MARGIN && rect.top <= window.innerHeight + MARGIN && rect.right >= -MARGIN &&
      rect.left <= window.innerWidth + MARGIN;
  }

  // The indexes of the sheets that may lie near the view: the slots lie one below the other in their order, so
  // those whose stretch of the page meets the view's are found by halving, without asking every slot of a plan
  // of thousands of sheets where it lies. Every sheet for a print.
  function nearIndexes() {
    var count = sheets.slots.length;
    var all = [];
    if (state.printing) {
      for (var i = 0; i < count; i++) all.push(i);
      return all;
    }
    for (var j = firstSlotReaching(-MARGIN); j < count && viewRect(sheets.slots[j]).top <= window.innerHeight + MARGIN; j++)
      all.push(j);
    return all;
  }

  // The first slot whose bottom lies at or below the place (view pixels); the count of slots when none does.
  function firstSlotReaching(at) {
    var low = 0;
    var high = sheets.slots.length;
    while (low < high) {
      var middle = (low + high) >> 1;
      if (viewRect(sheets.slots[middle]).bottom < at) low = middle + 1; else high = middle;
    }
    return low;
  }

  // What the page wants now: the first window of every pending sheet near the view (of every sheet for a print),
  // and the windows of the shown sheets that lie in the view, in the order of the sheets.
  function wantedTiles() {
    var wanted = [];
    var seen = {};
    var indexes = [];
    nearIndexes().concat(sheets.shown).forEach(function (index) {
      if (seen[index]) return;
      seen[index] = true;
      indexes.push(index);
    });
    // At the page's end the last sheets come first: the last, sized, pushes those before it out of view.
    var fromTheEnd = atThePagesEnd();
    indexes.sort(function (a, b) { return fromTheEnd ? b - a : a - b; });
    indexes.forEach(function (index) {
      var info = sheets.info[index];
      if (!info) {
        var slot = slotOf(index);
        if (slot && (state.printing || nearView(slot)))
          wanted.push({ key: tileKey(index, 0, 0), index: index, row: 0, column: 0, first: true });
        return;
      }
      tilesOf(index).forEach(function (tile) {
        wanted.push({ key: tileKey(index, tile[0], tile[1]), index: index, row: tile[0], column: tile[1] });
      });
    });
    return wanted;
  }

  function scheduleUpdate() {
    clearTimeout(sheets.timer);
    sheets.timer = setTimeout(updateTiles, 60);
  }

  function updateTiles() {
    if (state.loading || !state.loaded) return;
    var wanted = wantedTiles();
    var byKey = {};
    var now = Date.now();
    wanted.forEach(function (tile) { byKey[tile.key] = tile; });
    // What scrolled away before it came is no longer asked for; a sheet's first window always comes.
    Object.keys(sheets.inFlight).forEach(function (key) {
      if (!byKey[key] && !sheets.inFlight[key].first) {
        sheets.inFlight[key].xhr.abort();
        delete sheets.inFlight[key];
      }
    });
    wanted.forEach(function (tile) {
      var info = sheets.info[tile.index];
      if (info && info.tiles[tile.key]) info.tiles[tile.key].seen = now;
    });
    wanted.forEach(function (tile) {
      var info = sheets.info[tile.index];
      if ((info && info.tiles[tile.key]) || sheets.inFlight[tile.key]) return;
      if (Object.keys(sheets.inFlight).length >= MAX_IN_FLIGHT) return;
      askTile(tile);
    });
    if (!state.printing) dropFarTiles(now);
    allLoadedCheck();
  }

  function askTile(tile) {
    var build = sheets.build;
    var entry = { first: !!tile.first };
    sheets.inFlight[tile.key] = entry;
    var withSizes = !sheets.info[tile.index];
    entry.xhr = request(previewPath(tile.index, tile.row, tile.column, withSizes), function (text) {
      if (build !== sheets.build) return;
      delete sheets.inFlight[tile.key];
      var answer = null;
      try { answer = JSON.parse(text); } catch (e) { answer = null; }
      // A sheet's first window sizes it, which moves what lies below it and may change the scale: the view keeps
      // its place in the document.
      var place = tile.first ? viewPlace() : null;
      afterTilePlaced(answer ? placeAnswer(tile.index, answer, withSizes) : null);
      restorePlace(place);
      if (tile.first && !state.printing) {
        keepingThePlace(function () {
          if (keepWithinBudget(tile.index)) applyZoom();
        });
      }
      updateTiles();
    }, function (reason) {
      if (build !== sheets.build) return;
      delete sheets.inFlight[tile.key];
      // 409: the host dropped what this request was cut from (newer choices are on their way).
      if (reason === 409) return;
      var slot = slotOf(tile.index);
      if (slot) slot.classList.add('vk-failed');
      showTileError(reason);
      if (tile.first && !sheets.info[tile.index]) sheets.info[tile.index] = { rows: 0, columns: 0, tiles: {}, failed: true };
      allLoadedCheck();
    });
  }

  // Windows long out of view go, so that the page never holds a whole large sheet; those in view stay, however
  // many they are.
  function dropFarTiles(now) {
    var all = [];
    var count = 0;
    sheets.info.forEach(function (info) {
      if (!info || !info.tiles) return;
      Object.keys(info.tiles).forEach(function (key) {
        count++;
        if (info.tiles[key].seen < now) all.push({ info: info, key: key, seen: info.tiles[key].seen });
      });
    });
    if (count <= MAX_TILES) return;
    all.sort(function (a, b) { return a.seen - b.seen; });
    all.slice(0, Math.min(all.length, count - MAX_TILES)).forEach(function (tile) {
      var element = tile.info.tiles[tile.key].element;
      if (element && element.parentNode) element.parentNode.removeChild(element);
      delete tile.info.tiles[tile.key];
    });
  }

  // Whether every window a print needs is in the page.
  function allSheetsLoaded() {
    if (state.loading || Object.keys(sheets.inFlight).length) return false;
    for (var index = 0; index < sheets.names.length; index++) {
      var info = sheets.info[index];
      if (!info) return false;
      if (info.failed) continue;
      var tiles = tilesOf(index);
      for (var i = 0; i < tiles.length; i++)
        if (!info.tiles[tileKey(index, tiles[i][0], tiles[i][1])]) return false;
    }
    return true;
  }

  function allLoadedCheck() {
    if (!state.printing || !sheets.waiters.length || !allSheetsLoaded()) return;
    var waiters = sheets.waiters;
    sheets.waiters = [];
    waiters.forEach(function (done) { done(); });
  }

  // A print holds every window of every sheet: the rest is loaded first.
  function whenAllSheetsLoaded(done) {
    sheets.waiters.push(done);
    updateTiles();
    allLoadedCheck();
  }

  // The size is reported for a print, and once the page has loaded: a report now could arrive after the host has
  // begun to wait for the size of every sheet.
  function afterTilePlaced(win) {
    applyZoom();
    if (win) markSelection(false, win);
  }

  function printReady() {
    if (!state.printing) return;
    applyZoom();
    markSelection(false);
    reportSize();
    postList(['title_received']);
  }

  function loadGrid() {
    if (state.loading) { state.reloadPending = true; return; }
    state.loading = true;
    sheets.build++;
    abortAll();
    var build = sheets.build;
    document.body.classList.add('loading');
    request(previewPath(0, 0, 0, true), function (text) {
      if (build !== sheets.build) return;
      var answer = null;
      var reason = '';
      try { answer = JSON.parse(text); } catch (e) { answer = null; reason = String(e.message || e); }
      if (!answer) {
        showLoadError(reason || 'unreadable answer');
      } else {
        buildSlots(answer.names && answer.names.length ? answer.names : ['']);
        placeAnswer(0, answer, true);
      }
      finishLoad();
    }, function (status) {
      if (build !== sheets.build) return;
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
    postList(['preview_failed', String(reason)]);
  }

  // A window that failed: the sheets that came stay; the reason shows above them once and goes to the host's log.
  function showTileError(reason) {
    var message = grid.querySelector('.vk-error');
    if (!message) {
      message = document.createElement('p');
      message.className = 'vk-error';
      grid.insertBefore(message, grid.firstChild);
    }
    message.textContent = 'Die Vorschau konnte nicht geladen werden (' + reason + ').';
    postList(['preview_failed', String(reason)]);
  }

  // The names of every element and zone, for marking the selection: a large building's list takes the host a
  // while to copy and the page a while to read, so it is asked for once the first sheet is on the screen.
  function loadNamesAfterFirstScreen() {
    if (state.namesAsked) return;
    state.namesAsked = true;
    var asked = false;
    var ask = function () { if (!asked) { asked = true; loadNames(); } };
    requestAnimationFrame(function () { requestAnimationFrame(function () { setTimeout(ask, 100); }); });
    // A page out of view draws no frames.
    setTimeout(ask, 500);
  }

  function finishLoad() {
    state.loading = false;
    state.loaded = true;
    loadNamesAfterFirstScreen();
    document.body.classList.remove('loading');
    applyZoom();
    markSelection(false);
    // While a print waits, size and title are reported once every window is in the page.
    if (!state.printing) {
      reportSize();
      loadTitle();
    }
    if (state.reloadPending) {
      state.reloadPending = false;
      loadGrid();
      return;
    }
    if (state.printing) whenAllSheetsLoaded(printReady); else updateTiles();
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
        scheduleUpdate();
        break;
      case 'select':
        state.selection = content;
        markSelection(true);
        break;
      case 'print':
        state.printing = content === true;
        document.body.classList.toggle('printing', state.printing);
        if (state.printing && window.getSelection) window.getSelection().removeAllRanges();
        applyZoom();
        markSelection(false);
        // The size and the title are reported again once every sheet is in the page.
        if (state.printing) {
          whenAllSheetsLoaded(printReady);
        } else {
          reportSize();
          scheduleUpdate();
        }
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
  window.addEventListener('resize', function () { if (state.loaded) { applyZoom(); scheduleUpdate(); } });
  // Scrolling the page or its preview brings other windows into view.
  window.addEventListener('scroll', scheduleUpdate, true);
  request('/api/project-props', function (text) {
    try { state.region = JSON.parse(text).region || 'de-DE'; } catch (e) { /* keep the default region */ }
  });
  buildColumnToggles();
  if (document.readyState === 'loading') {
    document.addEventListener('DOMContentLoaded', function () { post('domloaded'); });
  } else {
    post('domloaded');
  }
})();
