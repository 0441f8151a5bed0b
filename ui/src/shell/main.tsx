import { render } from 'preact';
import '../kit/app.css';
import './shell.css';
import { App } from './App';
import { startPageServices } from './pageServices';
import { navigate } from './router';

window.zeltoNavigate = navigate;
startPageServices({ openRoute: navigate });

const mount = document.getElementById('app');
if (mount) render(<App />, mount);
