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
  // Without WebAssembly the program is not even started, so that it cannot fail loudly.
  if (typeof WebAssembly !== 'object') {
    showNotice();
    return;
  }

  const fvier = $('fvier'), edit = $('Edit1'), help = $('p4M1'), board = $('pb1');
  const startButton = $('D2'), demoButton = $('d3'), menu = $('PM1'), box = $('box');
  const context = board.getContext('2d', { alpha: false });

  const entries = []; // PM1: { index, caption, key, keyName, shown }
  const claims = { bare: true, modified: false };
  const codes = {};
  const queue = []; // waiting input: { code, enter } runs a handler, { apply } edits the page
  let ready = false, busy = false, boxOpen = false;

  // Timer2. The next tick falls due 300 ms after the last one started, so a tick that a
  // roll delayed is not followed by one sooner; a due tick waits behind the queued input.
  const timer = { active: false, handle: 0, last: 0, due: false };
  function arm(ms) {
    clearTimeout(timer.handle);
    timer.handle = setTimeout(fallDue, ms);
  }
  function fallDue() {
    timer.handle = 0;
    const left = 300 - (performance.now() - timer.last);
    if (left > 0) return arm(left);
    timer.due = true;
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
  // Focus moves as the program moves it, never by scrolling the window into view.
  const focus = (element) => element.focus({ preventScroll: true });
  function call(code) {
    return Module.ccall('mw_run', null, ['number'], [code], { async: true });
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
        } else if (timer.due) {
          timer.due = false;
          if (!timer.active) continue;
          timer.last = performance.now();
          arm(300);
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

  mwPage = {
    setText(id, text) {
      if (id === 'title') {
        document.title = text;
      } else if (id === 'Edit1' || id === 'p4M1') {
        $(id).value = text;
      } else if (id === 'live') {
        // A new node per announcement, so that a repeated text is announced again.
        const line = document.createElement('div');
        line.textContent = text;
        $('live').replaceChildren(line);
      } else {
        $(id).textContent = text;
      }
    },
    numberText: () => edit.value,
    boardWidth: () => boardSize.width,
    boardHeight: () => boardSize.height,
    addMenuEntry(index, caption, key, keyName, shown) {
      entries.push({ index, caption, key, keyName, shown });
    },
    claimsKeys(bare, modified) {
      claims.bare = bare;
      claims.modified = modified;
    },
    codes(start, demo, tick, repaint) {
      Object.assign(codes, { start, demo, tick, repaint });
    },
    showPicture(rgba, width, height) {
      // putImageData copies the pixels at once, so a view of the program's memory will do.
      const pixels = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length);
      if (board.width !== width || board.height !== height) {
        board.width = width;
        board.height = height;
      }
      context.putImageData(new ImageData(pixels, width, height), 0, 0);
      if (!framePending) {
        framePending = true;
        requestAnimationFrame(frameBegun);
      }
    },
    setDemoShown(shown) {
      if (!shown && document.activeElement === demoButton) focus(startButton);
      demoButton.hidden = !shown;
    },
    startTimer() {
      timer.active = true;
      timer.due = false;
      timer.last = performance.now();
      arm(300);
    },
    stopTimer() {
      timer.active = false;
      timer.due = false;
      clearTimeout(timer.handle);
    },
    timerActive: () => timer.active,
    // Each picture of a roll reaches the screen before the pause after it ends; a hidden
    // page draws no frames and is not waited for.
    async pause(ms) {
      await sleep(ms);
      if (framePending && !document.hidden)
        await Promise.race([new Promise((resolve) => frameWaiters.push(resolve)), sleep(100)]);
    },
    box(title, text, error) {
      layout(); // a box while the window is created shows over the laid-out window
      return new Promise((resolve) => {
        closeMenu();
        $('boxTitle').textContent = title;
        $('boxText').textContent = text;
        $('boxSign').hidden = !error;
        box.setAttribute('role', error ? 'alertdialog' : 'dialog');
        const back = document.activeElement;
        box.addEventListener(
          'close',
          () => {
            boxOpen = false;
            if (back && back !== document.body && !back.hidden) focus(back);
            resolve();
          },
          { once: true },
        );
        box.showModal();
        boxOpen = true;
        focus($('boxOk'));
        // Input that waited behind the handler was meant for the window, which the box now
        // blocks: the desktop drops it, Enter included, and the box stays open until the
        // player closes it.
        queue.length = 0;
      });
    },
  };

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

  const entryForKey = (key) => entries.find((e) => e.key === key);

  // Focus moves by Tab between the shown buttons alone.
  function tabTo(back) {
    const stops = [startButton, demoButton].filter((b) => !b.hidden);
    const at = stops.indexOf(document.activeElement);
    const next = back ? (at <= 0 ? stops.length - 1 : at - 1) : (at + 1) % stops.length;
    focus(stops[next]);
  }

  function selectNumber() {
    focus(edit);
    edit.select();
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
      const modified = e.shiftKey || e.ctrlKey || e.altKey || e.metaKey;
      if (e.altKey && !e.ctrlKey && !e.metaKey && !e.shiftKey && e.code === 'KeyS') {
        e.preventDefault();
        enqueue({ apply: selectNumber });
        return;
      }
      const entry = entryForKey(e.key);
      if (entry && (modified ? claims.modified : claims.bare)) {
        e.preventDefault();
        e.stopPropagation();
        enqueue({ code: entry.index, enter: e.key === 'Enter' });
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
      item.addEventListener('mousemove', () => focus(item));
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
    // Open with no entry chosen, as the desktop's menu: Enter does nothing until an arrow
    // key or the pointer chooses one.
    focus(menu);
  }
  function closeMenu(back) {
    if (menu.hidden) return;
    menu.hidden = true;
    const to = back || menu.back;
    if (to && to !== document.body) focus(to);
  }
  function menuKey(e) {
    const items = [...menu.children];
    const at = items.indexOf(document.activeElement);
    if (e.key === 'Escape') closeMenu();
    else if (e.key === 'ArrowDown') focus(items[(at + 1) % items.length]);
    else if (e.key === 'ArrowUp') focus(items[at <= 0 ? items.length - 1 : at - 1]);
    // The chosen entry runs at once, so that the rest of the key press cannot reach the
    // control that gets the focus back.
    else if ((e.key === 'Enter' || e.key === ' ') && at >= 0) items[at].click();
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
  // A click takes the focus only to the controls that take it on the desktop: the buttons
  // and the two text fields. The board, the panels, the labels and the margin around the
  // window leave it where it is.
  document.addEventListener('mousedown', (e) => {
    const takes = [startButton, demoButton, edit, help].includes(e.target);
    if (!takes && !menu.contains(e.target) && !box.contains(e.target)) e.preventDefault();
  });
  $('L3').addEventListener('click', (e) => e.preventDefault());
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
    const entry = entryForKey(key);
    if (entry) enqueue({ code: entry.index });
  });

  // Where the browser's window holds the desktop's window, it stands centred at its own
  // size, its board drawn at 657 x 571 and enlarged by whole numbers only. On a smaller
  // screen page.css lays the controls out anew, and the board is drawn at the size it
  // takes there, in device pixels, so that no line is lost by scaling.
  const boardSize = { width: 657, height: 571 };
  const helpLines = { text: '', joined: '' };
  function layout() {
    const frame = $('frame');
    const small = getComputedStyle($('board')).position !== 'absolute';
    // The help text's lines flow as one paragraph in the small layout's wider strip, and
    // its box is as tall as the text.
    if (help.value === helpLines.text || help.value === helpLines.joined)
      help.value = small ? helpLines.joined : helpLines.text;
    help.style.height = '';
    if (small) help.style.height = help.scrollHeight + 'px';
    let width = 657, height = 571;
    if (small) {
      const area = $('board').getBoundingClientRect();
      const scale = devicePixelRatio || 1;
      width = Math.max(1, Math.floor(area.width * scale));
      height = Math.max(1, Math.floor(area.height * scale));
      board.style.width = width / scale + 'px';
      board.style.height = height / scale + 'px';
    } else {
      frame.style.width = '850px';
      frame.style.height = '571px';
      frame.style.marginTop = Math.max(0, (innerHeight - 571) / 2) + 'px';
      board.style.width = board.style.height = '';
    }
    if (width !== boardSize.width || height !== boardSize.height) {
      boardSize.width = width;
      boardSize.height = height;
      // Once the window exists, the board is drawn anew at its new size when it is its turn.
      if (codes.repaint !== undefined && !queue.some((item) => item.code === codes.repaint))
        enqueue({ code: codes.repaint });
    }
  }
  addEventListener('resize', layout);

  // The program's bytes, inlined as base64 before this script: decoded natively where the
  // browser can, as Emscripten's own decoder is a slow loop.
  const bytes = $('wasm').textContent;
  $('wasm').remove();
  Module = {
    wasmBinary: Uint8Array.fromBase64
      ? Uint8Array.fromBase64(bytes)
      : Uint8Array.from(atob(bytes), (c) => c.charCodeAt(0)),
    async onRuntimeInitialized() {
      $('frame').hidden = false;
      layout(); // the first picture is drawn at the board's size
      busy = true;
      try {
        await Module.ccall('mw_create', null, [], [], { async: true });
      } finally {
        busy = false;
      }
      // Laid out again now that the help text stands, which the small layout reflows.
      helpLines.text = help.value;
      helpLines.joined = help.value.replace(/ \n/g, ' ');
      layout();
      if (document.activeElement === document.body) focus(startButton);
      fvier.setAttribute('aria-busy', 'false');
      ready = true;
      pump();
    },
    onAbort: showNotice,
  };
  // The compiled program's glue, kept as text until now: it runs only where it can.
  const program = document.createElement('script');
  program.textContent = $('program').textContent;
  $('program').remove();
  document.body.append(program);
})();
