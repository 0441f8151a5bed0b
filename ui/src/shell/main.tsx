import { render } from 'preact';
import '../kit/app.css';
import './shell.css';
import { App } from './App';
import { navigate } from './router';

window.zeltoNavigate = navigate;

const mount = document.getElementById('app');
if (mount) render(<App />, mount);
