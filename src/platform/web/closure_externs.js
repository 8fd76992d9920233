// Names in SDL's browser code that the page reads from outside it (index.html resumes SDL's sound on
// the first tap through Module["SDL2"].audioContext): the Closure Compiler must not rename them.
var SDL2 = {};
SDL2.audioContext;
