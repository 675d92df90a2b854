import { HomeScreen } from '../../../foundation/home/HomeScreen';

export default HomeScreen;
