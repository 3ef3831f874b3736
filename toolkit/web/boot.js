// Start-up of the module in the page. The embedded face is loaded before
// main() runs: the game draws text into pixels while it starts, and a face
// given as bytes is not guaranteed to be usable before its load() settles.
// The program's name gives the application its title, "rofo".
Module['thisProgram'] = 'rofo';
Module['noInitialRun'] = true;
Module['onRuntimeInitialized'] = function () {
  var start = function () { Module['callMain']([]); };
  var size = Module['_rofo_web_font_size']();
  if (!size || typeof FontFace == 'undefined') return start();
  var at = Module['_rofo_web_font_data']();
  var face = new FontFace('Rofo PGothic', Module['HEAPU8'].slice(at, at + size).buffer);
  document.fonts.add(face);
  face.load().then(start, function (error) {
    err('Rofo PGothic: ' + error);
    start();
  });
};
