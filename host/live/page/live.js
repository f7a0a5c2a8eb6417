// The live view's page: draws the module's windows where they stand and sends the person's
// mouse and keys to the host. Everything it shows comes from the host's state events.
'use strict';
(() => {
  const token = document.body.dataset.token;
  const q = (path, extra = '') => `${path}?token=${encodeURIComponent(token)}${extra}`;
  const $ = (id) => document.getElementById(id);
  const screen = $('screen');
  let client = 0;
  let role = 'offline';
  let state = null;

  // ---- Sending input, in order: one request at a time, carrying what piled up meanwhile.
  const pending = [];
  let sending = false;
  function send(input) {
    if (role !== 'driver') return;
    const last = pending[pending.length - 1];
    if (input.type === 'move' && last && last.type === 'move') pending[pending.length - 1] = input;
    else pending.push(input);
    flush();
  }
  async function flush() {
    if (sending || pending.length === 0) return;
    sending = true;
    const batch = pending.splice(0, 64);
    try {
      await fetch(q('input', `&client=${client}`), {method: 'POST', headers: {'Content-Type': 'application/json'}, body: JSON.stringify(batch)});
    } catch (e) { /* the host went away; the state events say so */ }
    sending = false;
    flush();
  }

  // ---- Mouse on the screen: screen coordinates are the page's pixels inside #screen.
  function at(e) {
    const r = screen.getBoundingClientRect();
    return {x: Math.round(e.clientX - r.left), y: Math.round(e.clientY - r.top), shift: e.shiftKey, ctrl: e.ctrlKey, alt: e.altKey};
  }
  let lastDown = null;
  let swallowUp = false;
  screen.addEventListener('mousedown', (e) => {
    e.preventDefault();
    screen.focus();
    if (e.button !== 0) return;
    const p = at(e);
    const now = performance.now();
    if (lastDown && now - lastDown.t < 500 && Math.abs(p.x - lastDown.x) <= 4 && Math.abs(p.y - lastDown.y) <= 4) {
      // The second press of a double click.
      lastDown = null;
      swallowUp = true;
      send({type: 'dblclick', ...p});
      return;
    }
    lastDown = {t: now, x: p.x, y: p.y};
    send({type: 'down', ...p});
  });
  window.addEventListener('mouseup', (e) => {
    if (e.button === 2) {
      if (e.target.closest('#screen')) send({type: 'rclick', ...at(e)});
      return;
    }
    if (e.button !== 0) return;
    if (swallowUp) { swallowUp = false; return; }
    send({type: 'up', ...at(e)});
  });
  window.addEventListener('mousemove', (e) => {
    if (e.target.closest && (e.target.closest('#screen') || e.buttons & 1)) send({type: 'move', ...at(e), buttons: e.buttons});
  });
  screen.addEventListener('contextmenu', (e) => e.preventDefault());
  screen.addEventListener('wheel', (e) => {
    e.preventDefault();
    send({type: 'wheel', ...at(e), delta: e.deltaY < 0 ? 120 : -120});
  }, {passive: false});

  // ---- Keys while the screen has the focus.
  const VK = {Enter: 13, Escape: 27, Tab: 9, Backspace: 8, Delete: 46, Insert: 45, Home: 36, End: 35, PageUp: 33, PageDown: 34,
              ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40, ' ': 32};
  for (let i = 1; i <= 12; ++i) VK['F' + i] = 111 + i;
  screen.addEventListener('keydown', (e) => {
    if (['Shift', 'Control', 'Alt', 'Meta'].includes(e.key)) return;
    const mods = {shift: e.shiftKey, ctrl: e.ctrlKey, alt: e.altKey};
    if (e.key.length === 1 && !e.ctrlKey && !e.altKey && e.key !== ' ') {
      send({type: 'text', text: e.key});
    } else if (VK[e.key] !== undefined) {
      send({type: 'key', vk: VK[e.key], ...mods});
    } else if (e.key.length === 1 && /[a-z0-9]/i.test(e.key)) {
      send({type: 'key', vk: e.key.toUpperCase().charCodeAt(0), ...mods});
    } else {
      return;
    }
    e.preventDefault();
  });

  // ---- Drawing the state.
  const windows = new Map();  // handle -> {div, img, frame}
  function drawWindows(list) {
    const seen = new Set();
    for (const w of list) {
      seen.add(w.handle);
      let v = windows.get(w.handle);
      if (!v) {
        const div = document.createElement('div');
        div.className = 'window';
        const img = document.createElement('img');
        img.alt = w.caption;
        div.appendChild(img);
        screen.appendChild(div);
        v = {div, img, frame: 0};
        windows.set(w.handle, v);
      }
      Object.assign(v.div.style, {left: w.x + 'px', top: w.y + 'px', width: w.w + 'px', height: w.h + 'px', zIndex: String(10 + w.z)});
      v.div.dataset.handle = w.handle;
      v.div.dataset.caption = w.caption;
      v.div.dataset.template = w.template;
      v.div.title = w.caption;
      v.div.classList.toggle('disabled', !w.enabled);
      if (w.frame !== v.frame) {
        v.frame = w.frame;
        const next = new Image();
        next.onload = () => { if (v.frame === w.frame) { v.img.src = next.src; v.div.dataset.frame = w.frame; } };
        next.src = q('frame', `&h=${w.handle}&v=${w.frame}`);
      }
    }
    for (const [handle, v] of windows) {
      if (!seen.has(handle)) { v.div.remove(); windows.delete(handle); }
    }
    // The screen is as large as the windows on it need.
    const bottom = Math.max(1024, ...list.map((w) => w.y + w.h + 8));
    const right = Math.max(1280, ...list.map((w) => w.x + w.w + 8));
    screen.style.height = bottom + 'px';
    screen.style.width = right + 'px';
    const names = $('window-list');
    names.replaceChildren(...list.map((w) => {
      const li = document.createElement('li');
      li.textContent = (w.caption || '(no caption)') + (w.template ? ` [${w.template}]` : '');
      li.className = 'window-name';
      return li;
    }));
  }

  let menuShown = null;
  function drawMenu(menu) {
    const key = JSON.stringify(menu);
    if (key === menuShown) return;
    menuShown = key;
    $('launchers').replaceChildren(...menu.map((m, i) => {
      const li = document.createElement('li');
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = m.label;
      b.dataset.launcher = m.launcher;
      if (!m.sample) b.classList.add('needs-open');
      b.addEventListener('click', () => send({type: 'launch', item: i}));
      li.appendChild(b);
      return li;
    }));
  }

  function drawText(s) {
    const c = $('console');
    const atEnd = c.scrollTop + c.clientHeight >= c.scrollHeight - 4;
    if (c.textContent !== s.console) { c.textContent = s.console; if (atEnd) c.scrollTop = c.scrollHeight; }
    const j = $('journal');
    if (j.childElementCount !== s.journal.length || (s.journal.length && j.lastElementChild.textContent !== s.journal[s.journal.length - 1])) {
      j.replaceChildren(...s.journal.map((line) => { const li = document.createElement('li'); li.textContent = line; return li; }));
      j.scrollTop = j.scrollHeight;
    }
    const r = $('records');
    const recs = JSON.stringify(s.records);
    if (r.dataset.shown !== recs) {
      r.dataset.shown = recs;
      r.replaceChildren(...Object.entries(s.records).reverse().flatMap(([name, value]) => {
        const h = document.createElement('h3');
        h.textContent = name;
        const pre = document.createElement('pre');
        pre.className = 'record';
        pre.dataset.name = name;
        pre.textContent = JSON.stringify(value, null, 2);
        return [h, pre];
      }));
    }
  }

  // ---- Questions the host asks: picks and file names in a small dialog, popup menus in place.
  let promptShown = 0;
  function drawPrompt(p) {
    const form = $('ask');
    const popup = $('popup');
    if (!p) { form.hidden = true; popup.hidden = true; promptShown = 0; return; }
    if (p.type === 'menu') {
      form.hidden = true;
      if (promptShown === p.serial) return;
      promptShown = p.serial;
      const r = screen.getBoundingClientRect();
      popup.style.left = (window.scrollX + r.left + p.x) + 'px';
      popup.style.top = (window.scrollY + r.top + p.y) + 'px';
      popup.replaceChildren(...p.entries.map((e) => {
        const li = document.createElement('li');
        if (e.flags & 0x800) { li.className = 'separator'; return li; }
        li.textContent = '\u00a0'.repeat(4 * e.level) + e.text.replace(/&(.)/g, '$1');
        if (e.flags & 0x3) li.classList.add('grayed');
        if (e.flags & 0x8) li.classList.add('checked');
        if (!(e.flags & 0x13)) li.addEventListener('click', () => send({type: 'answer', serial: p.serial, answer: String(e.id)}));
        return li;
      }));
      popup.hidden = false;
      return;
    }
    popup.hidden = true;
    form.hidden = false;
    $('ask-title').textContent = p.type === 'pick' ? 'Pick in the drawing: ' + p.kind : (p.open ? 'Open: ' : 'Save as: ') + (p.title || 'file');
    $('ask-text').textContent = p.type === 'pick' ? p.text : `${p.filter ? 'Files: ' + p.filter.split('|').filter((x, i) => i % 2 === 0 && x).join(', ') : ''}`;
    $('ask-error').textContent = p.error || '';
    form.dataset.serial = p.serial;
    form.dataset.kind = p.type;
    if (promptShown !== p.serial) {
      promptShown = p.serial;
      $('ask-input').value = p.type === 'file' ? (p.initialDir && !p.fileName.includes('\\') ? p.initialDir.replace(/\\?$/, '\\') : '') + (p.fileName || '') : '';
      if (role === 'driver') $('ask-input').focus();
    }
  }
  $('ask').addEventListener('submit', (e) => {
    e.preventDefault();
    send({type: 'answer', serial: Number($('ask').dataset.serial), answer: $('ask-input').value});
  });
  $('ask-cancel').addEventListener('click', () => send({type: 'answer', serial: Number($('ask').dataset.serial), answer: null}));
  document.addEventListener('keydown', (e) => {
    if (e.key === 'Escape' && state && state.prompt && state.prompt.type === 'menu') send({type: 'answer', serial: state.prompt.serial, answer: null});
  });
  document.addEventListener('mousedown', (e) => {
    if (state && state.prompt && state.prompt.type === 'menu' && !e.target.closest('#popup')) send({type: 'answer', serial: state.prompt.serial, answer: null});
  }, true);

  function drawRole() {
    const r = $('role');
    r.className = 'role ' + role;
    r.textContent = role === 'driver' ? 'You drive' : role === 'watcher' ? 'Another page drives; this one watches' : 'Not connected';
    document.body.dataset.role = role;
  }

  // ---- The host's events.
  function connect() {
    const events = new EventSource(q('events'));
    events.onmessage = (m) => {
      const msg = JSON.parse(m.data);
      client = msg.client;
      role = msg.role;
      state = msg.state;
      drawRole();
      drawMenu(state.menu);
      drawWindows(state.windows);
      drawText(state);
      drawPrompt(state.prompt);
      document.body.dataset.ready = '1';
    };
    events.onerror = () => { role = 'offline'; drawRole(); };
  }
  drawRole();
  connect();
})();
