// The page's wiring: its events become calls of the handlers compiled from C++, one at a
// time and in their order, and the handlers' calls become changes of the page. No rule
// of the game and no text of it lives here.
'use strict';
var mwPage;
var Module;
(function () {
  const $ = (id) => document.getElementById(id);
  const showNotice = () => {
    $('notice').hidden = false;
    $('frame').hidden = true;
  };
  if (typeof WebAssembly !== 'object') {
    showNotice();
    return;
  }

  const fvier = $('fvier'), edit = $('Edit1'), help = $('p4M1'), board = $('pb1');
  const startButton = $('D2'), demoButton = $('d3'), menu = $('PM1'), box = $('box');
  const context = board.getContext('2d', { alpha: false });

  const entries = []; // PM1: { index, caption, key, keyName, shown }
  const codes = {};
  const kinds = { panel: 0, board: 1, button: 2, label: 3, numberField: 4, textBox: 5 };
  const win = {}; // the window's size and font, from the program's layout
  const queue = []; // waiting input: { code, enter } runs a handler, { apply } edits the page
  let ready = false, busy = false, boxOpen = false;
  const announced = { text: '', fresh: false }; // the last announcement; fresh in its handler

  // Timer2: rings every interval, never early, and tells the program, which says when its
  // tick is due. A browser that held the thread past several rings rings once.
  const timer = { handle: 0, next: 0, interval: 0 };
  function ring() {
    const now = performance.now();
    if (now < timer.next) {
      timer.handle = setTimeout(ring, timer.next - now);
      return;
    }
    while (timer.next <= now) timer.next += timer.interval;
    timer.handle = setTimeout(ring, timer.next - now);
    Module._mw_timer_rang();
    pump();
  }

  // A picture counts as shown once the browser has begun the frame that carries it.
  let framePending = false;
  const frameWaiters = [];
  function frameBegun() {
    framePending = false;
    frameWaiters.splice(0).forEach((resolve) => resolve());
  }
  const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  // What the program did to the window, in its order. Until the handler pauses or opens a
  // box, its changes are made at once; what follows waits in the script, which is played
  // once the handler has returned and the wait is over.
  const script = [];
  let waiting = null; // the pause or box that the script waits behind
  async function play() {
    if (waiting) await waiting;
    waiting = null;
    while (script.length) {
      const waits = script.shift()();
      if (waits) await waits;
    }
  }
  async function call(code) {
    announced.fresh = false;
    Module._mw_run(code);
    await play();
  }
  // The code that runs the handler bound to a key, or -1 when the key is not the window's.
  function keyCode(key, code, e) {
    const held = e ? (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) | (e.metaKey ? 8 : 0) : 0;
    mwPage.key = { key, code, held };
    return Module._mw_key();
  }

  // Runs the queued input, then a tick that fell due, until nothing waits.
  async function pump() {
    if (busy || !ready) return;
    busy = true;
    fvier.setAttribute('aria-busy', 'true'); // the window is changing until all is done
    try {
      for (;;) {
        const item = queue.shift();
        if (item) {
          if (item.apply) item.apply();
          else await call(item.code);
        } else if (Module._mw_tick_due()) {
          await call(codes.tick);
        } else {
          break;
        }
      }
    } finally {
      busy = false;
      fvier.setAttribute('aria-busy', 'false');
    }
  }
  function enqueue(item) {
    queue.push(item);
    pump();
  }

  // The program's changes of the window, made when the script plays them.
  const act = {
    setText(id, text) {
      if (id === 'title') {
        document.title = text;
      } else if (id === 'Edit1' || id === 'p4M1') {
        $(id).value = text;
      } else if (id === 'live') {
        // A new node per announcement, so that a repeated text is announced again.
        Object.assign(announced, { text, fresh: true });
        const line = document.createElement('div');
        line.textContent = text;
        $('live').replaceChildren(line);
      } else {
        $(id).textContent = text;
      }
    },
    showPicture(rgba, width, height) {
      const pixels = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length);
      context.putImageData(new ImageData(pixels, width, height), 0, 0);
      if (!framePending) {
        framePending = true;
        requestAnimationFrame(frameBegun);
      }
    },
    setDemoShown(shown) {
      if (!shown && document.activeElement === demoButton) startButton.focus();
      demoButton.hidden = !shown;
    },
    selectNumber() {
      edit.focus();
      edit.select();
    },
    runTimer(ms) {
      clearTimeout(timer.handle);
      timer.interval = ms;
      timer.next = performance.now() + ms;
      timer.handle = setTimeout(ring, ms);
    },
    haltTimer() {
      clearTimeout(timer.handle);
    },
    // Each picture of a roll reaches the screen before the pause after it ends; a hidden
    // page draws no frames and is not waited for.
    async pause(ms) {
      await sleep(ms);
      if (framePending && !document.hidden)
        await Promise.race([new Promise((resolve) => frameWaiters.push(resolve)), sleep(100)]);
    },
    box(title, text, error) {
      fit(); // a box while the window is created shows over the fitted window
      // The modal box shuts the live region away before a screen reader has read what the
      // same handler announced last (the solving tilt), so the box's name begins with it.
      $('boxPrior').textContent = announced.fresh ? announced.text : '';
      $('live').replaceChildren();
      return new Promise((resolve) => {
        closeMenu();
        $('boxTitle').textContent = title;
        $('boxText').textContent = text;
        $('boxSign').hidden = !error;
        // Both boxes are spoken once as they open: named by their text, which is hidden
        // from a screen reader inside the box so that it is not read a second time.
        box.setAttribute('role', 'alertdialog');
        const back = document.activeElement;
        box.addEventListener(
          'close',
          () => {
            boxOpen = false;
            // The live region comes back from behind the modal box; empty, so that the
            // announcement before the box is not made again.
            $('live').replaceChildren();
            if (back && back !== document.body && !back.hidden) back.focus();
            resolve();
          },
          { once: true },
        );
        box.showModal();
        boxOpen = true;
        $('boxOk').focus();
        // Input that waited behind the handler reaches the box, as it reaches a modal box
        // on the desktop: Enter closes it, everything else is lost on it.
        while (queue.length) {
          if (queue.shift().enter) {
            box.close();
            break;
          }
        }
      });
    },
  };
  mwPage = {
    numberText: () => edit.value,
    key: null, // the key that mw_key asks about
    addMenuEntry(index, caption, key, keyName, shown) {
      entries.push({ index, caption, key, keyName, shown });
    },
    codes(start, demo, tick) {
      Object.assign(codes, { start, demo, tick });
    },
    // The layout comes before any handler runs, so it is made at once.
    window(width, height, fontHeight, bold, families) {
      Object.assign(win, { width, height, fontHeight, bold });
      fvier.style.width = width + 'px';
      fvier.style.height = height + 'px';
      // The boxes and the menu take the window's font too.
      document.body.style.font = (bold ? 'bold ' : '') + fontHeight + 'px ' + families;
    },
    // A control where the program's layout puts it; a label's size follows its text.
    place(id, kind, left, top, width, height, fontHeight, bold, background, text) {
      const element = $(id), style = element.style;
      style.position = 'absolute';
      style.left = left + 'px';
      style.top = top + 'px';
      if (kind === kinds.label) {
        style.whiteSpace = 'nowrap';
      } else {
        style.width = width + 'px';
        style.height = height + 'px';
      }
      if (kind === kinds.board) {
        element.width = width;
        element.height = height;
      }
      if (fontHeight !== win.fontHeight) style.fontSize = fontHeight + 'px';
      if (bold !== win.bold) style.fontWeight = bold ? 'bold' : 'normal';
      if (background >= 0) style.background = '#' + background.toString(16).padStart(6, '0');
      if (text) act.setText(id, text);
    },
  };
  for (const [name, f] of Object.entries(act)) {
    mwPage[name] = (...args) => {
      if (!waiting) {
        waiting = f(...args) || null;
      } else if (name === 'showPicture') {
        // A picture that waits is copied, as the program reuses its memory for the next
        // one; slice copies the bytes whole, a copy into another kind of array by element.
        const [rgba, ...rest] = args;
        const pixels = rgba.slice();
        script.push(() => f(pixels, ...rest));
      } else {
        script.push(() => f(...args));
      }
    };
  }

  // The box keeps its OK button focused; Enter and Space close it wherever they land.
  box.addEventListener('mousedown', (e) => {
    if (e.target !== $('boxOk')) e.preventDefault();
  });
  box.addEventListener('keydown', (e) => {
    if (e.key === 'Enter' || e.key === ' ') {
      e.preventDefault();
      box.close();
    }
  });

  // Focus moves by Tab between the shown buttons alone.
  function tabTo(back) {
    const stops = [startButton, demoButton].filter((b) => !b.hidden);
    const at = stops.indexOf(document.activeElement);
    const next = back ? (at <= 0 ? stops.length - 1 : at - 1) : (at + 1) % stops.length;
    stops[next].focus();
  }

  // An edit of a text field that arrived while a handler ran, made once it is its turn.
  function replayEdit(field, type, data) {
    const start = field.selectionStart, end = field.selectionEnd;
    if (type.startsWith('insert')) {
      field.setRangeText(data || '', start, end, 'end');
    } else if (type === 'deleteContentBackward') {
      field.setRangeText('', start === end ? Math.max(0, start - 1) : start, end, 'end');
    } else if (type === 'deleteContentForward') {
      field.setRangeText('', start, start === end ? end + 1 : end, 'end');
    } else if (type.startsWith('delete')) {
      field.setRangeText('', start, end, 'end');
    }
  }
  for (const field of [edit, help]) {
    field.addEventListener('beforeinput', (e) => {
      if (!busy || e.isComposing) return;
      e.preventDefault();
      const data = e.data ?? (e.dataTransfer ? e.dataTransfer.getData('text/plain') : '');
      enqueue({ apply: () => replayEdit(field, e.inputType, data) });
    });
  }

  document.addEventListener(
    'keydown',
    (e) => {
      if (!ready || boxOpen) return; // the box handles its own keys
      if (!menu.hidden) return menuKey(e);
      const code = keyCode(e.key, e.code, e);
      if (code >= 0) {
        e.preventDefault();
        e.stopPropagation();
        enqueue({ code, enter: e.key === 'Enter' });
      } else if (e.key === 'Tab' && !e.ctrlKey && !e.altKey && !e.metaKey) {
        e.preventDefault();
        tabTo(e.shiftKey);
      }
    },
    true,
  );

  startButton.addEventListener('click', () => enqueue({ code: codes.start }));
  demoButton.addEventListener('click', () => enqueue({ code: codes.demo }));

  // PM1: the shown entries, at the pointer.
  function openMenu(x, y) {
    const back = document.activeElement;
    menu.replaceChildren();
    for (const e of entries.filter((entry) => entry.shown)) {
      const item = document.createElement('button');
      item.type = 'button';
      item.setAttribute('role', 'menuitem');
      item.tabIndex = -1;
      item.setAttribute('aria-keyshortcuts', e.key);
      const caption = document.createElement('span');
      caption.textContent = e.caption;
      const keyName = document.createElement('span');
      keyName.textContent = e.keyName;
      item.append(caption, keyName);
      item.addEventListener('click', () => {
        closeMenu(back);
        enqueue({ code: e.index });
      });
      menu.append(item);
    }
    menu.hidden = false;
    menu.style.left = Math.min(x, innerWidth - menu.offsetWidth) + 'px';
    menu.style.top = Math.min(y, innerHeight - menu.offsetHeight) + 'px';
    menu.back = back;
    menu.firstChild.focus();
  }
  function closeMenu(back) {
    if (menu.hidden) return;
    menu.hidden = true;
    const to = back || menu.back;
    if (to && to !== document.body) to.focus();
  }
  function menuKey(e) {
    const items = [...menu.children];
    const at = items.indexOf(document.activeElement);
    if (e.key === 'Escape') closeMenu();
    else if (e.key === 'ArrowDown') items[(at + 1) % items.length].focus();
    else if (e.key === 'ArrowUp') items[(at - 1 + items.length) % items.length].focus();
    else if (e.key === 'Enter' || e.key === ' ') return;
    else if (e.key === 'Tab') closeMenu();
    else return;
    e.preventDefault();
  }
  fvier.addEventListener('contextmenu', (e) => {
    if (e.target === edit || e.target === help) return; // their own editing menu
    e.preventDefault();
    if (ready && !boxOpen) openMenu(e.clientX, e.clientY);
  });
  document.addEventListener('mousedown', (e) => {
    if (!menu.hidden && !menu.contains(e.target)) closeMenu();
  });
  addEventListener('blur', () => closeMenu());

  // A swipe across the board tilts it in the swipe's direction.
  const swipes = new Map();
  board.addEventListener('pointerdown', (e) => {
    if (e.pointerType !== 'mouse') swipes.set(e.pointerId, { x: e.clientX, y: e.clientY });
  });
  board.addEventListener('pointercancel', (e) => swipes.delete(e.pointerId));
  board.addEventListener('pointerup', (e) => {
    const from = swipes.get(e.pointerId);
    swipes.delete(e.pointerId);
    if (!from || !ready || boxOpen) return;
    const dx = e.clientX - from.x, dy = e.clientY - from.y;
    if (Math.max(Math.abs(dx), Math.abs(dy)) < 20) return;
    const key =
      Math.abs(dx) > Math.abs(dy)
        ? dx > 0 ? 'ArrowRight' : 'ArrowLeft'
        : dy > 0 ? 'ArrowDown' : 'ArrowUp';
    const code = keyCode(key, '');
    if (code >= 0) enqueue({ code });
  });

  // The window keeps its proportions and shrinks to fit a smaller browser window.
  function fit() {
    if (!win.width) return; // not laid out yet
    const scale = Math.min(1, innerWidth / win.width, innerHeight / win.height);
    const frame = $('frame');
    frame.style.width = win.width * scale + 'px';
    frame.style.height = win.height * scale + 'px';
    frame.style.marginTop = Math.max(0, (innerHeight - win.height * scale) / 2) + 'px';
    fvier.style.transform = scale < 1 ? 'scale(' + scale + ')' : '';
  }
  addEventListener('resize', fit);

  // The program's bytes, inlined before this script as hexadecimal digits (web/compose.js).
  const hex = $('wasm').textContent;
  $('wasm').remove();
  let wasmBinary;
  if (Uint8Array.fromHex) {
    wasmBinary = Uint8Array.fromHex(hex);
  } else {
    wasmBinary = new Uint8Array(hex.length / 2);
    for (let i = 0; i < wasmBinary.length; ++i) wasmBinary[i] = parseInt(hex.substr(2 * i, 2), 16);
  }
  Module = {
    wasmBinary,
    async onRuntimeInitialized() {
      $('frame').hidden = false;
      busy = true;
      try {
        Module._mw_create();
        await play();
      } finally {
        busy = false;
      }
      // Fitted once the window holds its texts, so that it is laid out once only.
      fit();
      if (document.activeElement === document.body) startButton.focus();
      fvier.setAttribute('aria-busy', 'false');
      ready = true;
      pump();
    },
    onAbort: showNotice,
  };
})();
