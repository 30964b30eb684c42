// The package for CommonJS: load() gives the package's exports once the module is ready,
// `const vormalin = await require('vormalin').load();`.
'use strict';

exports.load = () => import('./node.js').then((loaded) => loaded.load());
