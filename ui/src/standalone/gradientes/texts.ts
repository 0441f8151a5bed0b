export const GRADIENT_TEXTS = {
  es: {
    linear: 'Lineal', radial: 'Radial', conic: 'Cónico', random: 'Aleatorio', direction: 'Dirección', customAngle: 'Ángulo personalizado',
    shape: 'Forma', circle: 'Círculo', ellipse: 'Elipse', startAngle: 'Ángulo inicial', colors: 'Colores', position: 'Posición %',
    add: '+ Añadir color', css: 'CSS generado', copy: 'Copiar CSS', remove: 'Quitar color',
    stop: (n: number) => `Color ${n}`, stopPosition: (n: number) => `Posición del color ${n} (%)`,
    guide: ['Elige el tipo de gradiente y su dirección.', 'Ajusta los colores y sus posiciones.', 'Copia la línea de CSS generada.'],
  },
  en: {
    linear: 'Linear', radial: 'Radial', conic: 'Conic', random: 'Random', direction: 'Direction', customAngle: 'Custom angle',
    shape: 'Shape', circle: 'Circle', ellipse: 'Ellipse', startAngle: 'Start angle', colors: 'Colors', position: 'Position %',
    add: '+ Add color', css: 'Generated CSS', copy: 'Copy CSS', remove: 'Remove color',
    stop: (n: number) => `Color ${n}`, stopPosition: (n: number) => `Position of color ${n} (%)`,
    guide: ['Pick the gradient type and its direction.', 'Adjust the colors and their positions.', 'Copy the generated CSS line.'],
  },
};
